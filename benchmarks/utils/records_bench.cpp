// Throughput of the record binary form: a graph of 2,000 records with texts, arrays and references.
#include "utils/records/package_records.h"

#include <benchmark/benchmark.h>

namespace pellomar {
namespace {

// Times writing and reading a linked graph of records in binary form. Sample describes its fields
// in a static table, sampleGraph() registers the type and builds the records, and the two
// benchmarks pass them through WeData. The graph is built outside the timed loops, and throughput
// is the size of the bytes times the iterations.
class Sample : public WeRecord<Sample> {
public:
    static constexpr std::string_view kFullName = "bench.Sample";
    static const WeFieldTable& weTable() {
        // Built on the first call and shared afterwards. The numbers 300, 9, 1, 1 are the same
        // ones sampleGraph() registers the type under, so the two places must change together.
        static const WeFieldTable table = WeFieldTable::make<Sample>(
            CTitle4(300, 9, 1, 1, "样本", nullptr, 1), weField(1, &Sample::title, "title", "标题"),
            weField(2, &Sample::score, "score", "分数"), weField(3, &Sample::notes, "notes", "音符"),
            weField(4, &Sample::weights, "weights", "权重"), weField(5, &Sample::next, "next", "下一个"),
            weField(6, &Sample::id, "id", "编号"));
        return table;
    }
    std::string title;
    int32_t score = 0;
    std::vector<int16_t> notes;
    std::vector<float> weights;
    std::shared_ptr<Sample> next;
    const CInt4* id = nullptr;
};

std::vector<WeDataPtr> sampleGraph() {
    // Both benchmarks call this function; the static makes the registration happen once per
    // process.
    static bool registered = [] {
        WeData::S_RegisterWeDataType(300, 9, 1, 1, std::make_shared<Sample>(), "样本");
        return true;
    }();
    (void)registered;
    std::vector<WeDataPtr> roots;
    std::shared_ptr<Sample> previous;
    for (int n = 0; n < 2000; ++n) {
        auto s = std::make_shared<Sample>();
        s->title = "Twinkle twinkle little star, verse " + std::to_string(n);
        s->score = n * 7;
        s->notes.assign(32, static_cast<int16_t>(n % 88));
        s->weights.assign(16, 0.25f * static_cast<float>(n));
        // The third number wraps at 256, so records 0 and 256 ask for the same id and the graph
        // holds repeated ids.
        s->id = CInt4::Get(300, 9, n % 256, 1);
        // Each record points to the one before it, down to record 0, while roots holds them all as
        // well. The writer therefore meets the same record by more than one path.
        s->next = previous;
        previous = s;
        roots.push_back(s);
    }
    return roots;
}

void BM_RecordsWrite(benchmark::State& state) {
    auto roots = sampleGraph();
    size_t bytes = 0;
    for (auto _ : state) {
        auto data = WeData::S_SerializableByte(std::span<const WeDataPtr>(roots));
        bytes += data.size();
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    // Cutting the links while roots still owns every record keeps the release flat; otherwise
    // freeing the last record could free the whole chain in nested destructors, 2,000 deep.
    for (auto& root : roots) std::static_pointer_cast<Sample>(root)->next.reset();
}
BENCHMARK(BM_RecordsWrite)->Unit(benchmark::kMillisecond);

void BM_RecordsRead(benchmark::State& state) {
    auto roots = sampleGraph();
    auto data = WeData::S_SerializableByte(std::span<const WeDataPtr>(roots));
    // Done only after the bytes are made, so the data still contains the links.
    for (auto& root : roots) std::static_pointer_cast<Sample>(root)->next.reset();
    size_t bytes = 0;
    for (auto _ : state) {
        bool isArray = false;
        auto back = WeData::S_DeSerializationByte(data, isArray);
        bytes += data.size();
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_RecordsRead)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
