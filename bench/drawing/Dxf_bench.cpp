// Throughput of the DXF rewrite: a recolouring run with 50 text replacements and a
// filtering run over a generated R12 drawing of about 20 MB (40 layers, 200 000
// entities of which 5 000 are texts). Reported as bytes of input per second.
#include <benchmark/benchmark.h>

#include <string>

#include "drawing/Dxf.h"

namespace {

using m44::drawing::CDxf;

std::string Layer(int i) { return "LAYER_" + std::to_string(i); }

const std::string& Drawing() {
    static const std::string bytes = [] {
        std::string s;
        s.reserve(21 * 1024 * 1024);
        s += "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n  "
             "0\r\nENDSEC\r\n";
        s += "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n 70\r\n    40\r\n";
        for (int i = 0; i < 40; ++i)
            s += "  0\r\nLAYER\r\n  2\r\n" + Layer(i) + "\r\n 70\r\n     0\r\n 62\r\n     " +
                 std::to_string(i % 9 + 1) + "\r\n  6\r\nCONTINUOUS\r\n";
        s += "  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
        for (int e = 0; e < 200000; ++e) {
            const std::string layer = Layer(e % 40);
            if (e % 40 == 7) {
                s += "  0\r\nTEXT\r\n  8\r\n" + layer + "\r\n 62\r\n     1\r\n 10\r\n" +
                     std::to_string(e) + ".0\r\n 20\r\n5.0\r\n 40\r\n2.5\r\n  1\r\nLABEL " +
                     std::to_string(e % 100) + "\r\n";
            } else {
                s += "  0\r\nLINE\r\n  8\r\n" + layer + "\r\n 62\r\n     2\r\n 10\r\n" +
                     std::to_string(e) + ".0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n 11\r\n" +
                     std::to_string(e + 1) + ".0\r\n 21\r\n1.0\r\n";
            }
        }
        s += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
        return s;
    }();
    return bytes;
}

void BM_RecolourWith50Texts(benchmark::State& state) {
    const std::string& in = Drawing();
    for (auto _ : state) {
        CDxf job;
        job.LayerAction = 2;
        for (int i = 0; i < 10; ++i) job.AddLayerToChange(Layer(i * 4), i);
        for (int t = 0; t < 50; ++t)
            job.AddTextToChange("LABEL " + std::to_string(t), "NEW LABEL " + std::to_string(t));
        benchmark::DoNotOptimize(job.RewriteDrawing(in));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_RecolourWith50Texts)->Unit(benchmark::kMillisecond);

void BM_FilterKeep20Layers(benchmark::State& state) {
    const std::string& in = Drawing();
    for (auto _ : state) {
        CDxf job;
        job.LayerAction = 3;
        for (int i = 0; i < 20; ++i) job.AddLayerToChange(Layer(i * 2), 100 + i);
        benchmark::DoNotOptimize(job.RewriteDrawing(in));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_FilterKeep20Layers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
