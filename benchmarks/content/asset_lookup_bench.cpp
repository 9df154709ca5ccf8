// A cached asset look-up, and a cold look-up through the index, over an index of a few thousand entries.
#include "content/archives/asset_bundle_data.h"
#include "content/register_types.h"
#include "platform/archive/zip.h"
#include "platform/io/files.h"
#include "platform/script/type.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// Writes an archive of 4000 small files, the list that names them and the load settings into a
// temporary folder of this process's own, then has data read them; the destructor removes the
// folder.
struct Fixture {
    Fixture() {
        content::registerTypes(Registry::global());
        folder = fs::temp_directory_path() / ("bench_lookup_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        auto zip = ZipWriter::create((folder / "kit.ab").string());
        std::string list = "█kit.ab█assets/\n";
        for (int i = 0; i < 4000; ++i) {
            const std::string name = "kit/art/item" + std::to_string(i) + ".txt";
            // The list gives assets/ once, in its heading line, while the archive's entry carries
            // it in full: kit/art/item7.txt here is assets/kit/art/item7.txt there.
            list += "\t" + name + "\n";
            zip->add("assets/" + name, std::vector<std::byte>(8, std::byte{'x'}), 0);
        }
        zip->close();
        writeFileAtomic((folder / "ab-fileList.txt").string(), list);
        writeFileAtomic((folder / "AssetBundleLoadCfg.txt").string(), "█loadOmitPrefixArr〓assets/kit/\nassets/\n〓");
        data.resourcesFolder.clear();
        data.Init(folder.string(), true);
    }
    ~Fixture() { fs::remove_all(folder); }
    fs::path folder;
    AssetBundleUtils::AssetBundleData data;
};

Fixture& fixture() {
    // Built on first use and shared by both benchmarks, which ask for it before their loops, so
    // neither times the set-up.
    static Fixture f;
    return f;
}

void CachedLookup(benchmark::State& state) {
    auto& data = fixture().data;
    // Loaded once before the loop, so that the first load stays out of the timing.
    data.Load("art/item1234", AssetKind::TextAsset);
    for (auto _ : state) benchmark::DoNotOptimize(data.Load("art/item1234", AssetKind::TextAsset));
}
BENCHMARK(CachedLookup);

void IndexFind(benchmark::State& state) {
    auto& data = fixture().data;
    // The last entry written, asked for with capitals the list does not have.
    for (auto _ : state)
        benchmark::DoNotOptimize(AssetBundleUtils::ABObj::Find("Art/Item3999", AssetKind::TextAsset, data));
}
BENCHMARK(IndexFind);

} // namespace
} // namespace pellomar
