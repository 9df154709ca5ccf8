// pellomar-codegen: writes C, C++, C#, Java and JavaScript sources for the app's registered records.
#include "codegen/record_model.h"
#include "codegen/record_modules.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

namespace {

using namespace pellomar::codegen;
namespace fs = std::filesystem;

struct Language {
    const char* name;
    E_CodeType code;
    const char* what;
};

constexpr Language kLanguages[] = {
    {"c", E_CodeType::e05_c, "C sources"},         {"cpp", E_CodeType::e06_cpp, "C++ sources"},
    {"cs", E_CodeType::e12_cs, "C# sources"},      {"java", E_CodeType::e13_java, "Java sources"},
    {"js", E_CodeType::e43_js, "JavaScript file"},
};

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;

void printModules(const std::vector<const AssemblyInfo*>& modules) {
    for (const AssemblyInfo* module : modules) {
        std::cout << module->moduleName << '\n';
        for (const TypeInfo& type : module->types) {
            if (!type.titles.empty()) {
                std::cout << "  " << type.fullName << "  " << type.titles.front().o_onlyId.ToString() << "  "
                          << type.titles.front().o_tag << '\n';
            }
        }
    }
}

/// Whether a language was left without a place to write to.
bool lacksOutput(const std::string& language, const CodegenContext& context, bool csFolders) {
    const auto& s = context.settings;
    return (language == "c" && s.cRoot.empty()) || (language == "cpp" && s.cppRoot.empty()) ||
           (language == "java" && s.javaRoot.empty()) || (language == "js" && s.jsFile.empty()) ||
           (language == "cs" && !csFolders);
}

/// Each module's C# folder: below `out` (when given), then as `--save-path MODULE=DIR` says. False for a malformed
/// pair, which it reports.
bool setCsFolders(CodegenContext& context, const std::vector<const AssemblyInfo*>& modules, const std::string& out,
                  const std::vector<std::string>& savePaths) {
    if (!out.empty()) {
        for (const AssemblyInfo* module : modules) {
            const std::string name = module->fullName.substr(0, module->fullName.find(','));
            C_Assembly::S_SetAssemblySavaPath(context, module->moduleName.substr(0, module->moduleName.rfind(".dll")),
                                              fs::path(out) / "cs" / name);
        }
    }
    for (const std::string& pair : savePaths) {
        const size_t equals = pair.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == pair.size()) {
            std::cerr << "pellomar-codegen: --save-path takes MODULE=DIR, not \"" << pair << "\"\n";
            return false;
        }
        C_Assembly::S_SetAssemblySavaPath(context, pair.substr(0, equals), pair.substr(equals + 1));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the sources that declare the app's data records for outside runtimes:\n"
                 "C and C++ (one header and source per record, plus a registration pair),\n"
                 "C# (a registration and an assistant file per module), Java (one class per record\n"
                 "and a registration class per module) and JavaScript (one file for all modules).",
                 "pellomar-codegen"};
    std::vector<std::string> languages;
    std::string out;
    fs::path cRoot, cppRoot, javaRoot, jsFile;
    std::vector<std::string> savePaths;
    bool list = false;
    bool verbose = false;

    app.add_option("-l,--lang", languages, "Languages to write: c, cpp, cs, java, js or all (default all)")
        ->check(CLI::IsMember({"c", "cpp", "cs", "java", "js", "all"}))
        ->delimiter(',');
    app.add_option("-o,--out", out,
                   "Output folder: c/, cpp/, cs/<module>/AutoWeData/, java/ and js/weData_test.js below it");
    app.add_option("--c-root", cRoot,
                   "Folder of the C sources; emptied on every run, and refused if it holds "
                   "files of other origin");
    app.add_option("--cpp-root", cppRoot, "Folder of the C++ sources; emptied like the C folder");
    app.add_option("--java-root", javaRoot, "Root of the Java source tree");
    app.add_option("--js-file", jsFile, "The JavaScript file; its folder must exist");
    app.add_option("--save-path", savePaths, "MODULE=DIR: the folder below which a module's C# files go");
    app.add_flag("--list", list, "List the registered modules and records, and write nothing");
    app.add_flag("-v,--verbose", verbose, "Also print progress");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        const int status = app.exit(failure);
        return status == 0 ? 0 : kUsageError;
    }

    GenLog log;
    log.sink = [verbose](const LogEntry& entry) {
        if (entry.level == LogLevel::Error) std::cerr << "error: " << entry.tag << ": " << entry.text << '\n';
        else if (verbose) std::cout << entry.tag << ": " << entry.text << '\n';
    };

    TypeSystem types;
    const std::vector<const AssemblyInfo*> modules = loadRecordModules(types, appRecordModules());
    if (list) {
        printModules(modules);
        return 0;
    }

    if (languages.empty() || std::find(languages.begin(), languages.end(), "all") != languages.end()) {
        languages = {"c", "cpp", "cs", "java", "js"};
    }
    const fs::path base = out;
    auto pick = [&](const fs::path& given, const fs::path& below) {
        return !given.empty() ? given : out.empty() ? fs::path() : base / below;
    };

    CodegenContext context(types, log);
    context.settings.cRoot = pick(cRoot, "c");
    context.settings.cppRoot = pick(cppRoot, "cpp");
    context.settings.javaRoot = pick(javaRoot, "java");
    context.settings.jsFile = pick(jsFile, "js/weData_test.js");

    for (const std::string& language : languages) {
        if (lacksOutput(language, context, !out.empty() || !savePaths.empty())) {
            std::cerr << "pellomar-codegen: no output folder for " << language << ": give --out or its own option\n"
                      << "Run with --help for more information.\n";
            return kUsageError;
        }
    }

    if (!setCsFolders(context, modules, out, savePaths)) return kUsageError;
    if (!out.empty()) {
        std::error_code error;
        fs::create_directories(base, error);
        if (!error && jsFile.empty()) fs::create_directories(base / "js", error);
        if (error) {
            std::cerr << "pellomar-codegen: cannot create folders below " << base.string() << ": " << error.message()
                      << '\n';
            return kWriteError;
        }
    }

    for (const std::string& language : languages) {
        for (const Language& entry : kLanguages) {
            if (language != entry.name) continue;
            try {
                We_GenerateCode_Editor::S_GenerateCode(context, entry.code, modules);
            } catch (const WriteError& failure) {
                std::cerr << "pellomar-codegen: " << entry.what << " not written: " << failure.what() << '\n';
                return kWriteError;
            }
            if (verbose) std::cout << "wrote " << entry.what << '\n';
        }
    }
    return 0;
}
