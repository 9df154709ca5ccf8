/*
 * Loads score files and unpacks compressed ones in memory. unpackScore looks at the leading bytes
 * and sends the input to the zip reader, to the gzip reader, or straight back as it came. Both
 * readers hold their output to the caller's size limit and give nothing at all rather than a
 * partial document. The view that comes back points either into the caller's input or into the
 * caller's `unpacked` string, so both must outlive it.
 */
#include "score_archive.h"

#include <pugixml.hpp>
#include <zip.h>
#include <zlib.h>

#include <fstream>

namespace pellomar::score {
namespace {

std::optional<std::string> gunzip(std::string_view bytes, size_t maxBytes) {
    z_stream zs{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[1 << 15];
    int rc = Z_OK;
    // Each pass yields at most 32768 bytes. Input that stops early makes inflate report
    // Z_BUF_ERROR, which ends the loop without Z_STREAM_END.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buffer, sizeof buffer - zs.avail_out);
        // Checked after each chunk, so a small input that expands enormously is stopped at most
        // one buffer past the limit.
        if (out.size() > maxBytes) {
            // Any code but Z_STREAM_END would do here: it makes the test after the loop fail, and
            // inflateEnd still runs.
            rc = Z_MEM_ERROR;
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<std::string> zipEntry(zip_t* archive, const char* name, size_t maxBytes) {
    zip_stat_t st;
    // The size is checked before the string is allocated, and an entry that does not state its
    // size is refused.
    if (zip_stat(archive, name, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > maxBytes) return std::nullopt;
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (!file) return std::nullopt;
    std::string out(st.size, '\0');
    zip_int64_t got = zip_fread(file, out.data(), st.size);
    zip_fclose(file);
    // zip_fread gives -1 on an error and a smaller count on a short read; both are failures.
    if (got != static_cast<zip_int64_t>(st.size)) return std::nullopt;
    return out;
}

// The root document of a compressed MusicXML archive: the one its container names, or else the first .xml entry.
std::optional<std::string> unzipScore(std::string_view bytes, size_t maxBytes, std::string& error) {
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 leaves the bytes with the caller, so they must stay alive until the archive is closed.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    if (!src) return std::nullopt;
    zip_t* archive = zip_open_from_source(src, ZIP_RDONLY, &zerr);
    if (!archive) {
        // The archive takes over the source only when opening succeeds; after a failure it must be
        // freed here, while later zip_close does it.
        zip_source_free(src);
        error = "not a readable archive";
        return std::nullopt;
    }
    std::optional<std::string> result;
    if (auto container = zipEntry(archive, "META-INF/container.xml", maxBytes)) {
        pugi::xml_document doc;
        if (doc.load_buffer(container->data(), container->size())) {
            // Missing nodes and attributes in pugixml read as an empty string, so a container
            // without a root file simply leads to the search below.
            const char* path = doc.select_node("//rootfile").node().attribute("full-path").value();
            if (*path) result = zipEntry(archive, path, maxBytes);
        }
    }
    if (!result) {
        zip_int64_t n = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < n && !result; ++i) {
            const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
            std::string_view sv = name ? name : "";
            // META-INF is left out because the container file itself ends in .xml and could be
            // taken for the score. An entry that matches but cannot be read is passed over for the
            // next one.
            if (sv.size() > 4 && !sv.starts_with("META-INF") && (sv.ends_with(".xml") || sv.ends_with(".musicxml")))
                result = zipEntry(archive, name, maxBytes);
        }
    }
    zip_close(archive);
    if (!result) error = "the archive holds no score";
    return result;
}

} // namespace

bool readScoreFile(const std::string& path, std::string& out, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    auto size = static_cast<std::streamoff>(in.tellg());
    // tellg gives -1 on failure, and the limit is tested before any memory is taken for the file.
    if (size < 0 || static_cast<size_t>(size) > maxBytes) return false;
    in.seekg(0);
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), size);
    return static_cast<bool>(in);
}

std::optional<std::string_view> unpackScore(std::string_view bytes, size_t maxBytes,
                                            std::optional<std::string>& unpacked, std::string& error) {
    if (bytes.size() >= 4 && bytes.substr(0, 2) == "PK") {
        unpacked = unzipScore(bytes, maxBytes, error);
        if (!unpacked) return std::nullopt;
        return *unpacked;
    }
    // Compared as unsigned, because where char is signed the byte 0x8b would be negative and never
    // match.
    const bool gzip = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
                      static_cast<unsigned char>(bytes[1]) == 0x8b;
    if (gzip) {
        unpacked = gunzip(bytes, maxBytes);
        if (!unpacked) {
            error = "bad compressed data";
            return std::nullopt;
        }
        return *unpacked;
    }
    return bytes;
}

} // namespace pellomar::score
