/*
 * Opens a zip held in memory and turns its first file into a template when one is first asked for.
 * `open` reads the bytes, unscrambles them if told to, and passes them to `fromBytes`, which
 * creates the archive. `model` builds once and remembers either the template or the reason it
 * failed. `instantiate` goes through `model`, and `unload` clears both outcomes so that the next
 * request builds again.
 */
#include "platform/script/model_archive.h"

#include "platform/archive/zip.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"

#include <exception>

namespace pellomar {

namespace {
/// A model's template is a text file of the template language.
bool isTemplateName(const std::string& name) { return name.size() > 4 && name.ends_with(".lua"); }
} // namespace

// Only the low 8 bits count: keys 0x105 and 5 both turn 0x50 into 0x55, and key 256 changes
// nothing.
void scrambleBytes(std::vector<std::byte>& bytes, int key) {
    const auto low = static_cast<std::byte>(key & 0xFF);
    for (std::byte& b : bytes) b ^= low;
}

std::unique_ptr<ModelArchive> ModelArchive::open(const std::string& file, bool scrambled, int key, std::string* error) {
    auto bytes = readFile(file);
    if (!bytes) {
        if (error) *error = "cannot read " + file;
        return nullptr;
    }
    if (scrambled) scrambleBytes(*bytes, key);
    return fromBytes(file, std::move(*bytes), error);
}

std::unique_ptr<ModelArchive> ModelArchive::fromBytes(std::string name, std::vector<std::byte> bytes,
                                                      std::string* error) {
    auto zip = ZipReader::openMemory(std::move(bytes), error);
    if (!zip) return nullptr;
    std::unique_ptr<ModelArchive> archive(new ModelArchive());
    archive->name_ = std::move(name);
    archive->zip_ = std::move(zip);
    return archive;
}

// Defined here because the header only forward-declares `ZipReader` and `Template`, and a
// `unique_ptr` needs the full type to delete it.
ModelArchive::~ModelArchive() = default;

std::vector<std::string> ModelArchive::paths() const {
    std::vector<std::string> out;
    if (zip_)
        for (const ZipEntry& e : zip_->entries())
            if (!e.isDirectory) out.push_back(e.name);
    return out;
}

const Template* ModelArchive::model(std::string* error) {
    if (model_) return model_.get();
    // A failure is remembered as well, so a bad archive is not read and run again on each call;
    // the same reason is reported until `unload`.
    if (failed_) {
        if (error) *error = *failed_;
        return nullptr;
    }
    const ZipEntry* first = nullptr;
    if (zip_)
        for (const ZipEntry& e : zip_->entries())
            if (!e.isDirectory) {
                first = &e;
                break;
            }
    std::string why;
    if (!first) why = name_ + " holds nothing";
    else if (!isTemplateName(first->name)) why = name_ + ": its first file " + first->name + " is no model";
    else if (auto bytes = zip_->read(*first, ZipReader::kDefaultLimit, &why)) {
        const std::string source(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        try {
            model_ = TemplateLibrary::global().build(name_ + "/" + first->name, source);
        } catch (const std::exception& e) { why = e.what(); }
    }
    if (model_) return model_.get();
    failed_ = why.empty() ? name_ + ": no model" : why;
    if (error) *error = *failed_;
    return nullptr;
}

Node* ModelArchive::instantiate(Node* parent, std::string* error) {
    const Template* t = model(error);
    return t ? &t->instantiate(parent) : nullptr;
}

void ModelArchive::unload() {
    model_.reset();
    failed_.reset();
}

} // namespace pellomar
