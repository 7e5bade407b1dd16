// Report platform benchmarks: a section of about 100 pages of tables written as RTF and
// laid out into pages, and an 8,760-point line graph rendered to its RTF picture.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/report/Graphs.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/RtfWriter.h"
#include "platform/report/qt/PageLayout.h"
#include "platform/report/qt/ReportOutput.h"

namespace {

using namespace m44::report;

// About 50 rows of 8 cells a page, with a shaded heading row that repeats.
constexpr int kRows = 5900;

std::unique_ptr<ReportDocument> HundredPageSection() {
    auto doc = std::make_unique<ReportDocument>();
    doc->OnSetMargins.Connect([](float& l, float& t, float& r, float& b, float& h, float& f) {
        l = r = b = 0.5f;
        t = 1.0f;
        h = f = 0.25f;
    });
    bool ok = false;
    doc->BeginSection("BENCH.RTF", "/tmp", "Hourly Results", "Project", "Company", "QZT", "4.2", 1,
                      ok);
    doc->SetFontName("Arial");
    doc->SetFontSize(8);
    ReportTable t;
    t.SetDocument(*doc);
    long result = 0;
    t.AddCells(8, {}, result);
    t.Cell(1).SetStartsRow(true);
    t.MarkCell(t.Cell(1));
    for (int c = 1; c <= 8; ++c) {
        t.Cell(c).SetText("Output " + std::to_string(c) + "\r\n(MBH)");
        t.Cell(c).SetWidth(0.9);
        t.Cell(c).SetShadeColor(0xF5F5F5);
        t.Cell(c).SetBoxed(1);
        t.Cell(c).SetBold(true);
    }
    for (int r = 0; r < kRows; ++r) {
        int at = t.CellCount() + 1;
        t.AddCells(8, {}, result);
        t.Cell(at).SetStartsRow(true);
        for (int c = 0; c < 8; ++c) {
            auto& cell = t.Cell(at + c);
            cell.SetText(std::to_string(r * 8 + c) + ".5");
            cell.SetWidth(0.9);
            cell.SetHeight(0.15625);
            cell.SetBoxed(1);
            cell.SetAlignment(2);
        }
    }
    t.WriteTo(*doc, ok);
    return doc;
}

void BM_RtfPerPage(benchmark::State& state) {
    auto doc = HundredPageSection();
    m44::report::qt::EnsureApplication();
    int pages = m44::report::qt::PageLayout(*doc->CurrentSection()).PageCount();
    for (auto _ : state) {
        std::string rtf = WriteRtf(*doc->CurrentSection(), nullptr);
        benchmark::DoNotOptimize(rtf);
    }
    state.counters["pages"] = pages;
    // Seconds of CPU per page.
    state.counters["per_page"] = benchmark::Counter(
        static_cast<double>(pages),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RtfPerPage)->Unit(benchmark::kMillisecond);

void BM_LayoutPerPage(benchmark::State& state) {
    m44::report::qt::EnsureApplication();
    auto doc = HundredPageSection();
    int pages = 0;
    for (auto _ : state) {
        m44::report::qt::PageLayout layout(*doc->CurrentSection());
        pages = layout.PageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    // Seconds of CPU per page.
    state.counters["per_page"] = benchmark::Counter(
        static_cast<double>(pages),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayoutPerPage)->Unit(benchmark::kMillisecond);

void BM_HourlyGraphToRtfPicture(benchmark::State& state) {
    m44::report::qt::EnsureApplication();
    PictureClipboard slot;
    Pego g("repGraph");
    g.SetClipboard(&slot);
    g.SetSeriesCount(2);
    g.SetPointCount(8760);
    for (int p = 0; p < 8760; ++p) {
        g.SetPointName(p, std::to_string(p / 24 + 1));
        g.SetValue(0, p, static_cast<float>(50 + 40 * ((p % 24) / 24.0)));
        g.SetValue(1, p, static_cast<float>(30 + 20 * ((p % 168) / 168.0)));
    }
    g.SetLabelStep(192);
    g.SetYScaleMode(3);
    g.SetYScaleMax(103);
    g.CopyToClipboard(22225, 12065);
    auto renderer = m44::report::qt::MakeChartRenderer();
    for (auto _ : state) {
        ReportDocument doc;
        doc.SetPictureRenderer(renderer);
        bool ok = false;
        doc.BeginSection("G.RTF", "/tmp", "Graph", "P", "C", "Q", "1", 1, ok);
        doc.InsertPicture(slot.GetData(), nullptr, 1, true, ok);
        std::string rtf = WriteRtf(*doc.CurrentSection(), renderer.get());
        benchmark::DoNotOptimize(rtf);
    }
}
BENCHMARK(BM_HourlyGraphToRtfPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
