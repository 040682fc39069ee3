#include "generator/driver.h"
#include "platform/platform.h"

int main(int /*argc*/, char* argv[]) {
  return generator::RunGenerator(platform::DefaultPlatform(argv[0]));
}
