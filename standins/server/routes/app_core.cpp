// What the app core asks at start-up and on its home screen: the asset index, the start-up advert, the shelves of
// the home screen (made from the sample folders, so a new sample shows up by itself), the location, the log
// service's points and reports, and the token for uploading a log file.
#include "standins/server/routes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace pellomar::server {

namespace {
void keepLine(Routes& routes, const std::string& file, Json line) {
    std::filesystem::create_directories(routes.data() / "logs");
    std::ofstream(routes.data() / "logs" / file, std::ios::app) << line.dump() << '\n';
}

/// A reply of the map service: its own JSON, not the API's envelope.
Reply geocoding(const Json& body) { return Reply{.body = body.dump()}; }

Json fields(const Request& request) {
    Json line = Json::object();
    for (auto& [k, v] : request.params) line[k] = isSecretField(k) ? "***" : v;
    return line;
}

/// A game card's material, as the app hands it on in a parameter string: "{files}" in it stands for the card
/// folder's address, and an "&" inside a text is written as an escape, for "&" separates parameters.
std::string materialParam(Routes& routes, const std::string& folder, const std::string& file) {
    // A file beside the card, never elsewhere.
    if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
        file.find("..") != std::string::npos)
        return {};
    std::ifstream in(routes.samples() / folder / file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string files = "{origin}files/" + folder + "/";
    for (std::size_t at = text.find("{files}"); at != std::string::npos; at = text.find("{files}", at + files.size()))
        text.replace(at, 7, files);
    text = routes.withAddresses(std::move(text));
    const Json material = Json::parse(text, nullptr, false);
    if (material.is_discarded()) return {};
    std::string out;
    for (char c : material.dump()) {
        if (c == '&') out += "\\u0026";
        else out += c;
    }
    return out;
}

/// Every folder of samples/<shelf>/ that holds a card.json, in name order, then the shelf's extra cards. A card that
/// names a "material" file carries it as the parameter "jsonData".
Json shelf(Routes& routes, const std::string& name) {
    Json cards = Json::array();
    const auto folder = routes.samples() / name;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return cards;
    std::vector<std::filesystem::path> entries;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_directory()) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    for (auto& entry : entries) {
        Json card = routes.sampleJson(name + "/" + entry.filename().string() + "/card.json");
        if (!card.is_object()) continue;
        card["id"] = entry.filename().string();
        if (card.contains("picture") && card["picture"].is_string() && !card["picture"].get<std::string>().empty())
            card["picture_url"] =
                routes.fileUrl(name + "/" + entry.filename().string() + "/" + card["picture"].get<std::string>());
        // "{files}" in a card's own parameters stands for its folder's address too, parameter by parameter.
        if (card.contains("params") && card["params"].is_string()) {
            const std::string files = "{origin}files/" + name + "/" + entry.filename().string() + "/";
            const std::string params = card["params"].get<std::string>();
            std::string out;
            std::size_t from = 0;
            while (from <= params.size()) {
                std::size_t end = params.find('&', from);
                if (end == std::string::npos) end = params.size();
                std::string piece = params.substr(from, end - from);
                if (const std::size_t at = piece.find("{files}"); at != std::string::npos) {
                    piece.replace(at, 7, files);
                    piece = routes.withAddresses(std::move(piece));
                }
                out += (out.empty() && from == 0 ? "" : "&") + piece;
                from = end + 1;
            }
            card["params"] = out;
        }
        if (card.contains("material") && card["material"].is_string()) {
            const std::string folder = name + "/" + entry.filename().string();
            const std::string material = materialParam(routes, folder, card["material"].get<std::string>());
            if (material.empty()) continue;
            const std::string params = card.value("params", std::string());
            card["params"] = params + (params.empty() ? "" : "&") + "jsonData=" + material;
            card.erase("material");
        }
        cards.push_back(std::move(card));
    }
    if (auto extra = routes.extraCards().find(name); extra != routes.extraCards().end())
        for (const Json& card : extra->second) cards.push_back(Json::parse(routes.withAddresses(card.dump())));
    return cards;
}
/// What the shelves are made from, as a text that changes whenever they would: the addresses they are written with,
/// every card folder's files with their sizes and times, and the extra cards. Reading it is a listing; making the
/// shelves reads and parses every card and material.
std::string shelvesSource(Routes& routes) {
    std::string source = routes.origin() + '\n' + routes.contentBase() + '\n';
    std::error_code ec;
    for (const char* name : {"lessons", "games", "practice"}) {
        source += name;
        source += '\n';
        for (auto& folder : std::filesystem::directory_iterator(routes.samples() / name, ec)) {
            if (!folder.is_directory(ec)) continue;
            for (auto& file : std::filesystem::directory_iterator(folder.path(), ec)) {
                if (!file.is_regular_file(ec)) continue;
                source += file.path().string() + ' ' + std::to_string(file.file_size(ec)) + ' ' +
                          std::to_string(file.last_write_time(ec).time_since_epoch().count()) + '\n';
            }
        }
    }
    for (const auto& [name, cards] : routes.extraCards()) source += name + Json(cards).dump() + '\n';
    return source;
}
} // namespace

void addAppCoreRoutes(Routes& routes) {
    routes.api("asset_boudle_info", [&routes](const Request&) {
        Json data = routes.sampleJson("app/asset_index.json");
        if (!data.is_object()) data = Json::object();
        data["assetbundle_url_prefix"] = routes.fileUrl("app/AssetBundles/");
        return ok(std::move(data));
    });
    routes.api("advertising/open_screen/get", [&routes](const Request&) {
        Json data = routes.offersAdvert() ? routes.sampleJson("app/open_screen.json") : Json();
        if (!data.is_object()) return ok(Json::object());
        if (data.contains("picture"))
            data["small_img_url"] = data["max_img_url"] = data["advertising_url"] =
                routes.fileUrl("app/" + data["picture"].get<std::string>());
        return ok(std::move(data));
    });
    // Made again only when what they are made from changed: a new sample shows up at the next request all the same.
    struct Shelves {
        std::string source;
        Json data;
    };
    auto made = std::make_shared<Shelves>();
    auto makeShelves = [&routes, made] {
        std::string source = shelvesSource(routes);
        if (source != made->source || made->data.is_null()) {
            Json data = Json::object();
            data["lessons"] = shelf(routes, "lessons");
            data["games"] = shelf(routes, "games");
            data["practice"] = shelf(routes, "practice");
            made->data = std::move(data);
            made->source = std::move(source);
        }
    };
    // The first start of a home screen waits on them: they are made while the app opens its window.
    routes.ahead(makeShelves);
    routes.api("home/shelves", [made, makeShelves](const Request&) {
        makeShelves();
        return ok(made->data);
    });
    routes.api("location", [&routes](const Request& request) {
        if (request.method == "POST") keepLine(routes, "location.jsonl", fields(request));
        return ok(Json{{"lat", 39.9},
                       {"lng", 116.4},
                       {"address", "北京"},
                       {"country", "中国"},
                       {"province", "北京"},
                       {"city", "北京"},
                       {"district", "东城区"}});
    });
    // The map service's reverse geocoding: every fix is somewhere in Beijing's Dongcheng district. A key that is not
    // 32 letters and digits, or a location that is not "lat,lng", is refused as the service refuses it.
    routes.get("/map/geocoder/v2/", [&routes](const Request& request) {
        Json line = fields(request);
        line["ak"] = "***";
        keepLine(routes, "geocoder.jsonl", line);
        const std::string key = request.param("ak");
        const bool keyOk = key.size() == 32 &&
                           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
        if (!keyOk) return geocoding(Json{{"status", 101}, {"message", "AK参数不存在"}});
        const std::string location = request.param("location");
        const std::size_t comma = location.find(',');
        char* end = nullptr;
        const double lat = comma == std::string::npos ? 0 : std::strtod(location.c_str(), &end);
        const bool latOk = comma != std::string::npos && end == location.c_str() + comma;
        const double lng = latOk ? std::strtod(location.c_str() + comma + 1, &end) : 0;
        if (!latOk || end != location.c_str() + location.size() || comma + 1 == location.size())
            return geocoding(Json{{"status", 2}, {"message", "参数错误"}});
        return geocoding(
            Json{{"status", 0},
                 {"result",
                  {{"location", {{"lat", lat}, {"lng", lng}}},
                   {"formatted_address", "北京市东城区"},
                   {"addressComponent",
                    {{"country", "中国"}, {"province", "北京市"}, {"city", "北京市"}, {"district", "东城区"}}}}}});
    });
    routes.api("uploads/token/", [&routes](const Request&) {
        const std::string token = randomToken();
        const std::string key = "logs/" + randomToken() + ".html";
        routes.uploadTokens()[token] = key;
        return ok(Json{{"key", key}, {"token", token}, {"download_base_url", routes.origin() + "storage"}});
    });
    for (const char* path : {"app/point", "app/app_memory_log", "app/app_report_log"}) {
        const std::string file = std::string(path).substr(4) + ".jsonl";
        routes.any(kLogBase + path, [&routes, file](const Request& request) {
            keepLine(routes, file, fields(request));
            return ok();
        });
    }
}

} // namespace pellomar::server
