// Models carried by archives: a zip whose first file is the template that builds the model (shapes, colliders and
// the model's components), perhaps with more files after it. An archive may be stored scrambled, every byte XORed
// with the low byte of a key; the stored file is never changed.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class Node;
class Template;
class ZipReader;

/// Every byte XORed with the key's low 8 bits (scrambling and unscrambling are the same).
void scrambleBytes(std::vector<std::byte>& bytes, int key);

class ModelArchive {
public:
    /// Reads the zip at `file`, unscrambled with `key` when `scrambled`; null, with the reason in `error`, when it is
    /// missing or is no zip.
    static std::unique_ptr<ModelArchive> open(const std::string& file, bool scrambled, int key,
                                              std::string* error = nullptr);
    /// From bytes already read and unscrambled.
    static std::unique_ptr<ModelArchive> fromBytes(std::string name, std::vector<std::byte> bytes,
                                                   std::string* error = nullptr);
    ~ModelArchive();

    const std::string& name() const { return name_; }
    /// The names of its files, in archive order.
    std::vector<std::string> paths() const;
    /// The first file as a model template, built once; null (with the reason in `error`) when it is not one.
    const Template* model(std::string* error = nullptr);
    /// A new copy of the model, named "<root>(Clone)", under `parent` or at the active scene's root; null when the
    /// first file is not a model.
    Node* instantiate(Node* parent = nullptr, std::string* error = nullptr);
    /// Forgets the built model; copies already made stay with their owners.
    void unload();

private:
    ModelArchive() = default;
    std::string name_;
    std::unique_ptr<ZipReader> zip_;
    std::unique_ptr<Template> model_;
    std::optional<std::string> failed_;
};

} // namespace pellomar
