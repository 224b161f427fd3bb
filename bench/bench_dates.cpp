// Reading stored date and time texts, per value: db::AsDateTime against a plain by-position
// parse of the same texts, in the same run, and Qt's format parser with the local zone left to
// the C library as a reference for what a value cost before.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QVariant>
#include <vector>

#include "common/figures.h"
#include "common/ratio.h"
#include "common/rawdate.h"
#include "platform/db/value.h"

namespace {

// Ten thousand texts as a year of rows holds them: mostly date-times, some dates and times.
const std::vector<QVariant>& Texts() {
    static const std::vector<QVariant> texts = [] {
        std::vector<QVariant> out;
        const QDateTime first(QDate(2024, 3, 11), QTime(10, 0));
        for (int i = 0; i < 10000; ++i) {
            const QDateTime at = first.addSecs(qint64(i) * 3163);
            if (i % 10 < 7)
                out.emplace_back(db::DateTimeText(at));
            else if (i % 10 < 9)
                out.emplace_back(db::DateText(at.date()));
            else
                out.emplace_back(db::TimeText(at.time()));
        }
        return out;
    }();
    return texts;
}

// What a way of reading gives for every text, as the figures both sides must agree on.
template <class Way>
QString Read(Way read) {
    QString out;
    for (const QVariant& v : Texts()) out += read(v).toString(Qt::ISODate) + u'\n';
    return out;
}

void ProgramDates(benchmark::State& state) {
    const auto& texts = Texts();
    for (auto _ : state)
        for (const QVariant& v : texts) benchmark::DoNotOptimize(db::AsDateTime(v));
    state.SetItemsProcessed(state.iterations() * qint64(texts.size()));
    benchsupport::Record(state, Read([](const QVariant& v) { return db::AsDateTime(v); }));
}

void ByPosition(benchmark::State& state) {
    const auto& texts = Texts();
    for (auto _ : state)
        for (const QVariant& v : texts)
            benchmark::DoNotOptimize(benchsupport::DateTimeByPosition(v.toString()));
    state.SetItemsProcessed(state.iterations() * qint64(texts.size()));
    benchsupport::Record(state, Read([](const QVariant& v) {
                             return benchsupport::DateTimeByPosition(v.toString());
                         }));
}

// Qt's format parser, the shape of each text given, with TZ unset as on most machines.
void FormatParser(benchmark::State& state) {
    const auto& texts = Texts();
    const QByteArray zone = qgetenv("TZ");
    qunsetenv("TZ");
    const auto parse = [](const QVariant& v) {
        const QString s = v.toString();
        return s.size() == 19   ? QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
               : s.size() == 10 ? QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd"))
                                : QDateTime(QDate(1899, 12, 30),
                                            QTime::fromString(s, QStringLiteral("HH:mm:ss")));
    };
    for (auto _ : state)
        for (const QVariant& v : texts) benchmark::DoNotOptimize(parse(v));
    benchsupport::Record(state, Read(parse));
    if (!zone.isNull()) qputenv("TZ", zone);
    state.SetItemsProcessed(state.iterations() * qint64(texts.size()));
}

BENCHMARK(ProgramDates)->Unit(benchmark::kMillisecond);
BENCHMARK(ByPosition)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatParser)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The program resolves the local zone at its first date; the floor shares that zone.
    db::ParseDateTime(QStringLiteral("2024-01-01 00:00:00"));
    return benchsupport::RunAndPrintRatios(
        argc, argv, {{"ProgramDates", "ByPosition", 1.5}, {"FormatParser", "ProgramDates", 0}});
}
