// "new_question/detail/?question_id=": one question of the question bank, with its options and answer, from
// samples/questions/<id>.json.
#include "standins/server/routes.h"

#include <algorithm>
#include <cctype>

namespace pellomar::server {

namespace {
/// Question ids are numbers.
bool questionId(const std::string& id) {
    return !id.empty() && id.size() < 12 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}
} // namespace

void addQuestionRoutes(Routes& routes) {
    routes.api("new_question/detail/", [&routes](const Request& request) {
        const std::string id = request.param("question_id");
        if (!questionId(id)) return failure(404, "没有这道题");
        Json data = routes.sampleJson("questions/" + id + ".json");
        if (!data.is_object()) return failure(404, "没有这道题");
        return ok(Json::parse(routes.withAddresses(data.dump())));
    });
}

} // namespace pellomar::server
