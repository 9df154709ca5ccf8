// Replies whose members come back with the wrong type: text as a number, a number as text, a flag as a list, an
// address 5,000 characters long. What a careless server release or a meddling proxy hands an app.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace pellomar::server {

/// The JSON text with some of its members (about one in four, at least one) given another type, drawn from `chance`;
/// a top-level `data` member keeps its type, so that what it holds is reached. Text that is not JSON comes back as
/// it was.
std::string retypeMembers(const std::string& json, std::mt19937_64& chance);

/// The JSON text with every member of its top-level `data` (or, without one, every top-level member) given another
/// type: a reply of which nothing can be read, though it is JSON and says it succeeded.
std::string retypeEveryMember(const std::string& json, std::mt19937_64& chance);

} // namespace pellomar::server
