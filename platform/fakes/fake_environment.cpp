/*
 * Looks the name up in the test's map; an unset name gives nullopt.
 */
#include "platform/fakes/fake_environment.h"

namespace platform {

std::optional<std::string> FakeEnvironment::Get(std::string_view name) const {
  auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

}  // namespace platform
