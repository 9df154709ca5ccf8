/*
 * Computes MD5 sums and packs or unpacks gzip, in memory except for the file sum, which is read in
 * pieces. The text overloads view their characters as bytes and pass them to the byte versions. A
 * failure to read or unpack comes back as nothing, not as an exception.
 */
#include "platform/data/digest.h"

#include <fmt/core.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <fstream>
#include <memory>

namespace pellomar {

namespace {
struct Md5 {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), EVP_MD_CTX_free};
    Md5() { EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr); }
    void add(const void* data, std::size_t n) { EVP_DigestUpdate(ctx.get(), data, n); }
    // Closes the sum, so it is called once, after the last `add`. Each byte is padded to two
    // characters (10 gives "0a"), which makes 32 in all.
    std::string hex() {
        unsigned char sum[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        EVP_DigestFinal_ex(ctx.get(), sum, &n);
        std::string out;
        for (unsigned int i = 0; i < n; ++i) out += fmt::format("{:02x}", sum[i]);
        return out;
    }
};
} // namespace

std::string md5Hex(std::span<const std::byte> bytes) {
    Md5 md5;
    md5.add(bytes.data(), bytes.size());
    return md5.hex();
}

std::string md5Hex(std::string_view text) { return md5Hex(bytesOf(text)); }

std::optional<std::string> md5OfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Md5 md5;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually falls short and sets the fail state, yet `gcount` still tells how
        // many bytes it got, so they are added before the loop ends.
        md5.add(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets only the eof and fail bits; the bad bit means reading broke off, and a
    // partial sum must not pass for the file's.
    if (in.bad()) return std::nullopt;
    return md5.hex();
}

std::vector<std::byte> gzip(std::span<const std::byte> bytes) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // `deflateBound` gives the worst-case size, so the single `deflate` call below has room to
    // finish.
    std::vector<std::byte> out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<std::byte*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::vector<std::byte> gzip(std::string_view text) { return gzip(bytesOf(text)); }

std::optional<std::vector<std::byte>> gunzip(std::span<const std::byte> bytes, std::size_t limit) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) return std::nullopt; // gzip or zlib, told by the header
    std::vector<std::byte> out;
    std::byte chunk[64 * 1024];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<std::byte*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const std::size_t got = sizeof chunk - z.avail_out;
        // Tested before the chunk is appended, so `out` never grows beyond `limit`; exactly
        // `limit` bytes still pass.
        if (out.size() + got > limit) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + got);
        if (rc == Z_OK && got == 0 && z.avail_in == 0) {
            rc = Z_BUF_ERROR; // cut short
            break;
        }
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

} // namespace pellomar
