// `lumetra qc` as a script uses it: the real program run as a separate process against an SQLite
// database that the test fills through the records API, its JSON checked against the centre, s
// and limits computed here in __float128 from the values the test filed.

#include "tests/support/qc_database.h"
#include "tests/support/qt_printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <quadmath.h>
#include <span>
#include <vector>

namespace {

using qc_test::kCheck;
using qc_test::kDuplicate;

struct Outcome {
    int exitCode = -1;
    QString out, err;
};

class QcCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        path = folder->filePath(u"qc.sqlite"_qs);
        qc_test::fill(path.toStdString());
    }
    static void TearDownTestSuite() { delete folder; }

    // With an empty settings folder and data folder of its own, no LUMETRA_DATABASE unless given.
    static Outcome run(const QStringList& arguments, const QProcessEnvironment& extra = {}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"LUMETRA_DATABASE"_qs);
        environment.insert(u"XDG_CONFIG_HOME"_qs, folder->filePath(u"config"_qs));
        environment.insert(u"XDG_DATA_HOME"_qs, folder->filePath(u"data"_qs));
        environment.insert(u"LC_ALL"_qs, u"C.UTF-8"_qs);
        environment.remove(u"DISPLAY"_qs);
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"no-such-platform"_qs);
        environment.insert(extra);
        process.setProcessEnvironment(environment);
        process.start(QString::fromUtf8(LUMETRA_BINARY), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    static QStringList chartOf(const QString& series, const QStringList& more = {}) {
        return QStringList{u"qc"_qs,
                           u"chart"_qs,
                           u"--method"_qs,
                           QString::fromStdString(qc_test::kMethod),
                           u"--series"_qs,
                           series,
                           u"--json"_qs,
                           u"--database"_qs,
                           u"sqlite:"_qs + path} +
               more;
    }
    static QJsonObject json(const Outcome& outcome) {
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(outcome.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << outcome.out.toStdString();
        return document.object();
    }

    static inline QTemporaryDir* folder = nullptr;
    static inline QString path;
};

// The figures of a reference period, in __float128.
struct Expected {
    double centre, s;
};
Expected expectedOf(std::span<const double> values, bool movingRange) {
    __float128 sum = 0;
    for (const double v : values) {
        sum += v;
    }
    const __float128 n = values.size();
    const __float128 mean = sum / n;
    __float128 spread = 0;
    if (movingRange) {
        for (std::size_t i = 1; i < values.size(); ++i) {
            spread += fabsq(__float128(values[i]) - values[i - 1]);
        }
        spread = spread / (n - 1) / __float128(1.128);
    } else {
        for (const double v : values) {
            spread += (v - mean) * (v - mean);
        }
        spread = sqrtq(spread / (n - 1));
    }
    return {double(mean), double(spread)};
}

void expectClose(double actual, double expected, double scale, const char* what) {
    EXPECT_NEAR(actual, expected, 4e-16 * scale) << what;
}

// The keys of the JSON and nothing else.
void expectShape(const QJsonObject& chart) {
    const QStringList keys{u"method"_qs, u"series"_qs, u"unit"_qs,   u"rules"_qs,     u"sigma"_qs,
                           u"centre"_qs, u"s"_qs,      u"limits"_qs, u"reference"_qs, u"points"_qs};
    const QStringList found = chart.keys();
    EXPECT_EQ(QSet<QString>(found.begin(), found.end()), QSet<QString>(keys.begin(), keys.end()));
    const QStringList limitKeys = chart[u"limits"].toObject().keys();
    EXPECT_EQ(limitKeys, (QStringList{u"action"_qs, u"one_s"_qs, u"warning"_qs}));
    const QStringList referenceKeys = chart[u"reference"].toObject().keys();
    EXPECT_EQ(referenceKeys, (QStringList{u"from"_qs, u"frozen"_qs, u"n"_qs, u"to"_qs}));
}

TEST_F(QcCommand, ChartJsonAgreesWithTheFiguresComputedAnew) {
    struct Case {
        const char* name;
        QString series;
        QStringList options;
        std::span<const double> values; // every point of the series, in order
        std::size_t from, to;           // the reference points, [from, to)
        bool movingRange, upperOnly;
        const char* sigma;
    };
    const Case cases[] = {
        {"check standard, first 20 points, standard deviation",
         u"check:0.5"_qs,
         {},
         kCheck,
         0,
         20,
         false,
         false,
         "sd"},
        {"0.50 names the same series, moving range",
         u"check:0.50"_qs,
         {u"--sigma"_qs, u"mr"_qs},
         kCheck,
         0,
         20,
         true,
         false,
         "mr"},
        {"the fewest reference points, 7",
         u"check:.5"_qs,
         {u"--reference"_qs, u"7"_qs},
         kCheck,
         0,
         7,
         false,
         false,
         "sd"},
        {"a range of days, both included",
         u"check:0.5"_qs,
         {u"--reference"_qs, u"2026-01-03..2026-01-12"_qs},
         kCheck,
         2,
         12,
         false,
         false,
         "sd"},
        {"more reference points than points: all of them",
         u"check:0.5"_qs,
         {u"--reference"_qs, u"1000"_qs},
         kCheck,
         0,
         25,
         false,
         false,
         "sd"},
        {"duplicates: the upper lines only",
         u"duplicate"_qs,
         {},
         kDuplicate,
         0,
         20,
         false,
         true,
         "sd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject chart = json(run(chartOf(c.series, c.options)));
        expectShape(chart);
        EXPECT_EQ(chart[u"method"].toString().toStdString(), qc_test::kMethod);
        EXPECT_EQ(chart[u"rules"].toString(), u"gb"_qs);
        EXPECT_EQ(chart[u"sigma"].toString(), QLatin1StringView(c.sigma));
        EXPECT_EQ(chart[u"unit"].toString(), c.upperOnly ? u"%"_qs : u"mg/L"_qs);

        const Expected e = expectedOf(c.values.subspan(c.from, c.to - c.from), c.movingRange);
        const double centre = chart[u"centre"].toDouble();
        const double s = chart[u"s"].toDouble();
        expectClose(centre, e.centre, e.centre, "centre");
        EXPECT_NEAR(s, e.s, 1e-13 * e.s) << "s";
        const QJsonObject limits = chart[u"limits"].toObject();
        const std::pair<const char*, double> bands[] = {
            {"one_s", 1}, {"warning", 2}, {"action", 3}};
        for (const auto& [key, k] : bands) {
            const QJsonArray band = limits[QLatin1StringView(key)].toArray();
            ASSERT_EQ(band.size(), 2) << key;
            EXPECT_NEAR(band[1].toDouble(), e.centre + k * e.s, 1e-14 * e.centre) << key;
            if (c.upperOnly) {
                EXPECT_TRUE(band[0].isNull()) << key;
            } else {
                EXPECT_NEAR(band[0].toDouble(), e.centre - k * e.s, 1e-14 * e.centre) << key;
            }
        }
        const QJsonObject reference = chart[u"reference"].toObject();
        EXPECT_EQ(reference[u"n"].toInt(), int(c.to - c.from));
        EXPECT_EQ(reference[u"from"].toString().toStdString(), qc_test::day(c.from));
        EXPECT_EQ(reference[u"to"].toString().toStdString(), qc_test::day(c.to - 1));
        EXPECT_FALSE(reference[u"frozen"].toBool());

        // In the order of analysis, each batch by the day it was analysed; the check standard in
        // another spelling of its unit is left out.
        const QJsonArray points = chart[u"points"].toArray();
        ASSERT_EQ(points.size(), qsizetype(c.values.size()));
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QJsonObject point = points[i].toObject();
            EXPECT_EQ(point[u"date"].toString().toStdString(), qc_test::day(std::size_t(i)));
            EXPECT_EQ(point[u"value"].toDouble(), c.values[std::size_t(i)]);
            // Filed in reverse order: the first day's batch was filed last.
            EXPECT_EQ(point[u"batch"].toInt(), 25 - i);
        }
    }
}

TEST_F(QcCommand, TheFarPointIsMarkedByTheRulesOfEachSet) {
    struct Case {
        const char* name;
        QString series;
        QStringList options;
        QStringList expected; // the 24th point's rules
    };
    const Case cases[] = {
        {"GB/T 17989.2", u"check:0.5"_qs, {}, {u"t1"_qs}},
        {"Westgard", u"check:0.5"_qs, {u"--rules"_qs, u"westgard"_qs}, {u"1-2s"_qs, u"1-3s"_qs}},
        {"upper-only chart", u"duplicate"_qs, {}, {u"t1"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonArray points = json(run(chartOf(c.series, c.options)))[u"points"].toArray();
        ASSERT_EQ(points.size(), 25);
        QStringList rules;
        for (const QJsonValue& rule : points[23].toObject()[u"violations"].toArray()) {
            rules << rule.toString();
        }
        EXPECT_EQ(rules, c.expected);
        for (qsizetype i = 0; i < 20; ++i) {
            EXPECT_TRUE(points[i].toObject()[u"violations"].toArray().isEmpty()) << i;
        }
    }
}

TEST_F(QcCommand, TextFormHasTheSameFiguresTabSeparated) {
    QStringList arguments = chartOf(u"duplicate"_qs);
    arguments.removeAll(u"--json"_qs);
    const Outcome text = run(arguments);
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    const QJsonObject chart = json(run(chartOf(u"duplicate"_qs)));
    const QStringList lines = text.out.split(u'\n');
    const auto line = [&](const QString& key) {
        for (const QString& l : lines) {
            if (l.startsWith(key + u'\t')) {
                return l.split(u'\t').mid(1);
            }
        }
        return QStringList{u"<missing>"_qs};
    };
    EXPECT_EQ(line(u"method"_qs), QStringList{QString::fromStdString(qc_test::kMethod)});
    EXPECT_EQ(line(u"centre"_qs).value(0).toDouble(), chart[u"centre"].toDouble());
    EXPECT_EQ(line(u"action"_qs).value(0), QString()); // no lower line
    EXPECT_EQ(line(u"action"_qs).value(1).toDouble(),
              chart[u"limits"].toObject()[u"action"].toArray()[1].toDouble());
    EXPECT_EQ(line(u"other_units"_qs), QStringList{u"0"_qs});
    const qsizetype header = lines.indexOf(u"batch\tdate\tvalue\tviolations"_qs);
    ASSERT_GT(header, 0);
    EXPECT_EQ(lines[header + 24], u"2\t2026-01-24\t4.8\tt1"_qs);

    // The check standard in mg/l is counted, not charted.
    arguments = chartOf(u"check:0.5"_qs);
    arguments.removeAll(u"--json"_qs);
    EXPECT_TRUE(run(arguments).out.contains(u"\nother_units\t1\n"_qs));
}

TEST_F(QcCommand, FrozenLimitsJudgeLaterChartsUntilAskedOtherwise) {
    // A database of its own: freezing appends to it.
    QTemporaryDir own;
    const QString file = own.filePath(u"frozen.sqlite"_qs);
    qc_test::fill(file.toStdString());
    const QStringList where{u"--database"_qs, u"sqlite:"_qs + file};
    const QString method = QString::fromStdString(qc_test::kMethod);

    const Outcome frozen = run(QStringList{u"qc"_qs, u"freeze"_qs, u"--method"_qs, method,
                                           u"--series"_qs, u"check:0.5"_qs, u"--reference"_qs,
                                           u"7"_qs, u"--sigma"_qs, u"mr"_qs, u"--json"_qs} +
                               where);
    const QJsonObject stored = json(frozen);
    const Expected e = expectedOf(std::span(kCheck).first(7), true);
    expectClose(stored[u"centre"].toDouble(), e.centre, e.centre, "centre");
    EXPECT_NEAR(stored[u"s"].toDouble(), e.s, 1e-13 * e.s);
    EXPECT_EQ(stored[u"sigma"].toString(), u"mr"_qs);
    EXPECT_FALSE(stored[u"frozen_by"].toString().isEmpty());
    EXPECT_FALSE(stored[u"frozen_at"].toString().isEmpty());

    // Asked for 20 points by standard deviation, the chart still shows the frozen limits, and
    // says so.
    QStringList chart = chartOf(u"check:0.5"_qs, {u"--reference"_qs, u"20"_qs});
    chart.replace(chart.indexOf(u"sqlite:"_qs + path), u"sqlite:"_qs + file);
    const QJsonObject judged = json(run(chart));
    EXPECT_EQ(judged[u"centre"].toDouble(), stored[u"centre"].toDouble());
    EXPECT_EQ(judged[u"s"].toDouble(), stored[u"s"].toDouble());
    EXPECT_EQ(judged[u"sigma"].toString(), u"mr"_qs);
    const QJsonObject reference = judged[u"reference"].toObject();
    EXPECT_TRUE(reference[u"frozen"].toBool());
    EXPECT_EQ(reference[u"n"].toInt(), 7);
    EXPECT_EQ(reference[u"to"].toString().toStdString(), qc_test::day(6));

    const QJsonObject unfrozen = json(run(chart + QStringList{u"--unfrozen"_qs}));
    EXPECT_FALSE(unfrozen[u"reference"].toObject()[u"frozen"].toBool());
    expectClose(unfrozen[u"centre"].toDouble(),
                expectedOf(std::span(kCheck).first(20), false).centre, 0.5, "centre");
}

TEST_F(QcCommand, ListNamesEveryGroupWithItsSeries) {
    const Outcome text = run({u"qc"_qs, u"list"_qs, u"--database"_qs, u"sqlite:"_qs + path});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    const QString method = QString::fromStdString(qc_test::kMethod);
    EXPECT_EQ(text.out,
              u"group\tname\tbatches\tseries\tpoints\n"_qs + u"analyte\t总磷\t5\tblank\t5\n"_qs +
                  u"analyte\t总磷\t5\tintercept\t5\n"_qs + u"analyte\t总磷\t5\tslope\t5\n"_qs +
                  u"method\t%1\t26\tcheck:0.5\t26\n"_qs.arg(method) +
                  u"method\t%1\t26\tduplicate\t25\n"_qs.arg(method) +
                  u"method\t%1\t26\tintercept\t26\n"_qs.arg(method) +
                  u"method\t%1\t26\tslope\t26\n"_qs.arg(method));

    const QJsonArray groups = json(run(
        {u"qc"_qs, u"list"_qs, u"--json"_qs, u"--database"_qs, u"sqlite:"_qs + path}))[u"groups"]
                                  .toArray();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_TRUE(groups[0].toObject()[u"method"].isNull());
    EXPECT_EQ(groups[0].toObject()[u"analyte"].toString(), u"总磷"_qs);
    EXPECT_EQ(groups[1].toObject()[u"method"].toString(), method);
    EXPECT_EQ(groups[1].toObject()[u"series"].toArray()[1].toObject()[u"points"].toInt(), 25);
}

TEST_F(QcCommand, ExportWritesEveryQcRowWithItsBatch) {
    QTemporaryDir out;
    const QString csv = out.filePath(u"records.csv"_qs);
    const Outcome exported =
        run({u"qc"_qs, u"export"_qs, u"--database"_qs, u"sqlite:"_qs + path, csv});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.isEmpty());
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "batch,identity,"));
    // The header, 25 batches of two rows, one of one row, five blanks.
    EXPECT_EQ(bytes.count("\r\n"), 1 + 50 + 1 + 5);
}

// Which database a run reads: --database, else LUMETRA_DATABASE, else the settings, else the
// default file in the data folder.
TEST_F(QcCommand, DatabaseComesFromTheOptionTheEnvironmentOrTheSettings) {
    QTemporaryDir home;
    const QString data = home.filePath(u"data"_qs);
    ASSERT_TRUE(QDir().mkpath(data + u"/lumetra"_qs));
    ASSERT_TRUE(QFile::copy(path, data + u"/lumetra/qc.sqlite"_qs));
    const QString empty = home.filePath(u"empty.sqlite"_qs);
    {
        const auto store = qc_test::openStore(empty.toStdString()); // a database, nothing filed
    }
    QProcessEnvironment defaults;
    defaults.insert(u"XDG_DATA_HOME"_qs, data);
    QProcessEnvironment environment = defaults;
    environment.insert(u"LUMETRA_DATABASE"_qs, u"sqlite:"_qs + empty);
    const QString header = u"group\tname\tbatches\tseries\tpoints\n"_qs;

    struct Case {
        const char* name;
        QStringList options;
        QProcessEnvironment environment;
        bool filled; // the filled database, not the empty one
    };
    const Case cases[] = {
        {"nothing named: the default file", {}, defaults, true},
        {"LUMETRA_DATABASE over the default", {}, environment, false},
        {"--database over LUMETRA_DATABASE",
         {u"--database"_qs, u"sqlite:"_qs + path},
         environment,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome listed = run(QStringList{u"qc"_qs, u"list"_qs} + c.options, c.environment);
        ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
        EXPECT_EQ(listed.out == header, !c.filled);
    }

    // The settings' PostgreSQL server, reached on a socket folder where none listens.
    const QString config = home.filePath(u"config"_qs);
    ASSERT_TRUE(QDir().mkpath(config + u"/lumetra"_qs));
    QFile settings(config + u"/lumetra/lumetra.conf"_qs);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[qcDatabase]\nengine=postgresql\nhost=" + QFile::encodeName(home.path()) +
                   "\ndatabase=qc\nuser=lab\n");
    settings.close();
    QProcessEnvironment configured = defaults;
    configured.insert(u"XDG_CONFIG_HOME"_qs, config);
    const Outcome unreachable = run({u"qc"_qs, u"list"_qs}, configured);
    EXPECT_EQ(unreachable.exitCode, 2);
    EXPECT_TRUE(unreachable.err.contains(
        u"无法连接质控数据库 postgresql://lab@/qc?host=%1"_qs.arg(home.path())))
        << unreachable.err.toStdString();
}

TEST_F(QcCommand, UsageAndDatabaseFaultsExitWithTwoOnOneLine) {
    const QString db = u"sqlite:"_qs + path;
    const QString method = QString::fromStdString(qc_test::kMethod);
    struct Case {
        const char* name;
        QStringList arguments;
        QProcessEnvironment environment;
        QString says; // a part of the line
    };
    QProcessEnvironment badVariable;
    badVariable.insert(u"LUMETRA_DATABASE"_qs, u"mysql://x/y"_qs);
    const Case cases[] = {
        {"no command", {u"qc"_qs}, {}, u"缺少 qc 的命令"_qs},
        {"an unknown command", {u"qc"_qs, u"draw"_qs}, {}, u"未知的 qc 命令“draw”"_qs},
        {"neither method nor analyte",
         {u"qc"_qs, u"chart"_qs, u"--series"_qs, u"spike"_qs, u"--database"_qs, db},
         {},
         u"需要 --method 或 --analyte 之一"_qs},
        {"both method and analyte",
         {u"qc"_qs, u"chart"_qs, u"--method"_qs, method, u"--analyte"_qs, u"x"_qs, u"--series"_qs,
          u"spike"_qs},
         {},
         u"需要 --method 或 --analyte 之一"_qs},
        {"no series", {u"qc"_qs, u"chart"_qs, u"--method"_qs, method}, {}, u"需要 --series"_qs},
        {"a series that names none",
         {u"qc"_qs, u"chart"_qs, u"--method"_qs, method, u"--series"_qs, u"check:abc"_qs},
         {},
         u"--series 的值“check:abc”无效"_qs},
        {"rules that do not exist",
         {u"qc"_qs, u"chart"_qs, u"--method"_qs, method, u"--series"_qs, u"spike"_qs, u"--rules"_qs,
          u"nelson"_qs},
         {},
         u"--rules 的值“nelson”无效，应为 gb、westgard"_qs},
        {"six reference points",
         {u"qc"_qs, u"chart"_qs, u"--method"_qs, method, u"--series"_qs, u"spike"_qs,
          u"--reference"_qs, u"6"_qs},
         {},
         u"--reference 的值“6”无效：参考期至少需要7个点"_qs},
        {"a day that does not exist",
         {u"qc"_qs, u"chart"_qs, u"--method"_qs, method, u"--series"_qs, u"spike"_qs,
          u"--reference"_qs, u"2026-02-30..2026-03-01"_qs},
         {},
         u"--reference 的值“2026-02-30..2026-03-01”无效"_qs},
        {"an option the command does not take",
         {u"qc"_qs, u"list"_qs, u"--series"_qs, u"spike"_qs},
         {},
         u"qc list 不接受 --series"_qs},
        {"in English, --lang before the command",
         {u"--lang"_qs, u"en"_qs, u"qc"_qs, u"list"_qs, u"--series"_qs, u"spike"_qs},
         {},
         u"qc list does not take --series"_qs},
        {"export without a file", {u"qc"_qs, u"export"_qs}, {}, u"qc export 需要一个输出文件"_qs},
        {"an empty value",
         {u"qc"_qs, u"list"_qs, u"--database="_qs},
         {},
         u"--database 需要一个值"_qs},
        {"a URL with a password",
         {u"qc"_qs, u"list"_qs, u"--database"_qs, u"postgresql://lab:secret@host/qc"_qs},
         {},
         u"不得包含密码"_qs},
        {"LUMETRA_DATABASE that is no URL",
         {u"qc"_qs, u"list"_qs},
         badVariable,
         u"环境变量 LUMETRA_DATABASE：质控数据库地址 \"mysql://x/y\" 无效"_qs},
        {"a file that is not there",
         {u"qc"_qs, u"list"_qs, u"--database"_qs, u"sqlite:/nonexistent/qc.sqlite"_qs},
         {},
         u"质控数据库 sqlite:/nonexistent/qc.sqlite 不存在"_qs},
        {"a file that is no database",
         {u"qc"_qs, u"list"_qs, u"--database"_qs,
          u"sqlite:"_qs + QString::fromUtf8(LUMETRA_BINARY)},
         {},
         u"质控数据库"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = run(c.arguments, c.environment);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_TRUE(outcome.out.isEmpty()) << outcome.out.toStdString();
        EXPECT_TRUE(outcome.err.startsWith(u"lumetra: "_qs)) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains(c.says)) << outcome.err.toStdString();
        EXPECT_EQ(outcome.err.count(u'\n'), 1) << outcome.err.toStdString();
    }
}

// A chart the points cannot give exits with 1, as a curve that cannot be fitted does.
TEST_F(QcCommand, NoChartFromThePointsExitsWithOne) {
    struct Case {
        const char* name;
        QStringList group;
        QString series;
        QString says;
    };
    const QString method = QString::fromStdString(qc_test::kMethod);
    const Case cases[] = {
        {"a series without points",
         {u"--method"_qs, method},
         u"spike"_qs,
         u"数据库中没有这个序列的点"_qs},
        {"five blanks", {u"--analyte"_qs, u"总磷"_qs}, u"blank"_qs, u"参考期至少需要7个点"_qs},
        {"every slope the same", {u"--method"_qs, method}, u"slope"_qs, u"数值全部相同"_qs},
        {"a method never filed",
         {u"--method"_qs, u"HJ 535"_qs},
         u"check:0.5"_qs,
         u"方法 HJ 535，序列 check:0.5"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = run(QStringList{u"qc"_qs, u"chart"_qs, u"--series"_qs, c.series,
                                                u"--database"_qs, u"sqlite:"_qs + path} +
                                    c.group);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.out.isEmpty());
        EXPECT_TRUE(outcome.err.contains(c.says)) << outcome.err.toStdString();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv); // Qt SQL's drivers are plugins
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
