// The record reader and the sort: one input file in memory, sorted by the
// whole program with switches the fuzzer chooses. The output must hold
// exactly the input's records, each once, in order under the chosen keys.
//
// Input: the switches, separated by blanks; after a section mark, the file
// to sort. Of the switches, those this target can check are kept and the
// rest dropped:
//   /R           reverse every key
//   /F<n>        fixed-length records of n bytes (1 to kMaxFixedLength)
//   /[+|-]<col>[:<len>][A|L]
//                a key: its first column (from 1), length, and byte (A) or
//                letter-case-blind (L) order; at most kMaxKeys of them,
//                and with /F only those inside the record
// Without /F, records are lines ended by the input's newline: LF when its
// first LF has no CR before it, CR LF otherwise. With /F, bytes after the
// last whole record are not a record: they follow the sorted records
// unchanged. Ctrl-Z bytes are
// taken out of the file: at its end one marks the end of the file, not a
// record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/fakes/fake_platform.h"
#include "sort/entry_sequence.h"

namespace {

constexpr std::size_t kMaxKeys = 8;
constexpr int kMaxColumn = 64;
constexpr int kMaxFixedLength = 64;
constexpr char kEofMark = '\x1a';
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";

struct Key {
  std::string token;       // as given
  std::size_t column = 0;  // from 0
  std::optional<std::size_t> length;
  bool lexical = false;
  bool ascending = true;
};

struct Switches {
  std::vector<std::string> arguments;  // as given to the sort
  std::vector<Key> keys;
  bool reverse = false;
  std::optional<std::size_t> fixed_length;
};

std::optional<int> Number(std::string_view text, std::size_t* at, int low, int high) {
  std::size_t end = *at;
  while (end < text.size() && end - *at < 3 && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == *at) return std::nullopt;
  const int value = std::stoi(std::string(text.substr(*at, end - *at)));
  if (value < low || value > high) return std::nullopt;
  *at = end;
  return value;
}

std::optional<Key> ParseKey(std::string_view token) {
  Key key;
  key.token = token;
  std::size_t at = 1;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) key.ascending = token[at++] == '+';
  const std::optional<int> column = Number(token, &at, 1, kMaxColumn);
  if (!column) return std::nullopt;
  key.column = static_cast<std::size_t>(*column - 1);
  if (at < token.size() && token[at] == ':') {
    ++at;
    const std::optional<int> length = Number(token, &at, 1, kMaxColumn);
    if (!length) return std::nullopt;
    key.length = static_cast<std::size_t>(*length);
  }
  if (at < token.size() && (token[at] == 'A' || token[at] == 'L')) key.lexical = token[at++] == 'L';
  if (at != token.size()) return std::nullopt;
  return key;
}

Switches ParseSwitches(std::string_view text) {
  Switches switches;
  for (const std::string& token : fuzz::Split(text, ' ')) {
    if (token.size() < 2 || token[0] != '/') continue;
    if (token == "/R") {
      if (switches.reverse) continue;
      switches.reverse = true;
    } else if (token[1] == 'F') {
      std::size_t at = 2;
      const std::optional<int> length = Number(token, &at, 1, kMaxFixedLength);
      if (!length || at != token.size() || switches.fixed_length) continue;
      switches.fixed_length = static_cast<std::size_t>(*length);
    } else if (const std::optional<Key> key = ParseKey(token)) {
      if (switches.keys.size() < kMaxKeys) switches.keys.push_back(*key);
      continue;
    } else {
      continue;
    }
    switches.arguments.push_back(token);
  }
  // A key that begins or ends outside a fixed-length record is an error of
  // the command line, not a sort.
  if (switches.fixed_length) {
    const std::size_t record = *switches.fixed_length;
    std::erase_if(switches.keys, [record](const Key& key) {
      return key.column >= record || (key.length && key.column + *key.length > record);
    });
  }
  for (const Key& key : switches.keys) switches.arguments.push_back(key.token);
  return switches;
}

int ByLength(std::size_t a, std::size_t b) { return a < b ? -1 : a > b ? 1 : 0; }

unsigned char Weight(unsigned char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

// Two keys' bytes: by byte value, or by letters without regard to case
// with the first differing byte deciding a tie; a key that ends first
// sorts first.
int CompareKeyBytes(std::string_view a, std::string_view b, bool lexical) {
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < common && a[i] == b[i]) ++i;
  if (i == common) return ByLength(a.size(), b.size());
  const auto ua = [&](std::size_t k) { return static_cast<unsigned char>(a[k]); };
  const auto ub = [&](std::size_t k) { return static_cast<unsigned char>(b[k]); };
  const int raw = ua(i) < ub(i) ? -1 : 1;
  if (!lexical) return raw;
  for (; i < common; ++i) {
    if (Weight(ua(i)) != Weight(ub(i))) return Weight(ua(i)) < Weight(ub(i)) ? -1 : 1;
  }
  const int by_length = ByLength(a.size(), b.size());
  return by_length != 0 ? by_length : raw;
}

std::string_view KeyBytes(std::string_view record, const Key& key) {
  if (key.column >= record.size()) return {};
  return record.substr(key.column, key.length.value_or(std::string_view::npos));
}

// The order the chosen switches ask for: -1, 0 or 1.
int Compare(std::string_view a, std::string_view b, const Switches& switches) {
  std::vector<Key> keys = switches.keys;
  if (keys.empty()) keys.push_back(Key{});
  for (const Key& key : keys) {
    int result = 0;
    // A line too short for a key sorts before one that has it; in fixed
    // records the missing part is an empty key.
    const bool a_missing = !switches.fixed_length && key.column >= a.size();
    const bool b_missing = !switches.fixed_length && key.column >= b.size();
    if (a_missing || b_missing) {
      result = a_missing == b_missing ? 0 : a_missing ? -1 : 1;
    } else {
      result = CompareKeyBytes(KeyBytes(a, key), KeyBytes(b, key), key.lexical);
    }
    if (result != 0) return key.ascending != switches.reverse ? result : -result;
  }
  return 0;
}

// The newline of an input that names none: its first line end's.
std::string_view NewlineOf(std::string_view text) {
  const std::size_t first_lf = text.find('\n');
  if (first_lf == std::string_view::npos || (first_lf > 0 && text[first_lf - 1] == '\r')) {
    return kCrLf;
  }
  return kLf;
}

std::vector<std::string> Lines(std::string_view text, std::string_view newline) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(newline, start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + newline.size();
  }
  return lines;
}

// The whole records of `length` bytes in `text`.
std::vector<std::string> Chunks(std::string_view text, std::size_t length) {
  std::vector<std::string> chunks;
  for (std::size_t at = 0; at + length <= text.size(); at += length) {
    chunks.emplace_back(text.substr(at, length));
  }
  return chunks;
}

std::vector<std::string> Sorted(std::vector<std::string> records) {
  std::sort(records.begin(), records.end());
  return records;
}

// The output as records, when they are the input's records, each once,
// followed with /F by the input's bytes after its last whole record.
std::optional<std::vector<std::string>> OutputRecords(std::string_view output,
                                                      std::string_view input,
                                                      const Switches& switches) {
  std::vector<std::string> records;
  std::vector<std::string> expected;
  if (switches.fixed_length) {
    const std::size_t length = *switches.fixed_length;
    const std::string_view tail = input.substr(input.size() - input.size() % length);
    if (!output.ends_with(tail)) return std::nullopt;
    output.remove_suffix(tail.size());
    if (output.size() % length != 0) return std::nullopt;
    records = Chunks(output, length);
    expected = Chunks(input, length);
  } else {
    const std::string_view newline = NewlineOf(input);
    records = Lines(output, newline);
    expected = Lines(input, newline);
  }
  if (Sorted(records) != Sorted(expected)) return std::nullopt;
  return records;
}

std::string Describe(const Switches& switches) {
  std::string text = "switches:";
  for (const std::string& argument : switches.arguments) text += " " + argument;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> sections = fuzz::Sections(data, size, 2);
  const Switches switches = ParseSwitches(sections[0]);
  std::string input = sections[1];
  input.erase(std::remove(input.begin(), input.end(), kEofMark), input.end());

  platform::FakePlatform fake;
  fake.files.SetFile("in.dat", input);
  std::vector<std::string> arguments = {"in.dat", "out.dat"};
  arguments.insert(arguments.end(), switches.arguments.begin(), switches.arguments.end());

  const int exit_code = sort::RunSort(arguments, fake.platform);
  FUZZ_CHECK(exit_code == 0, "exit code " + std::to_string(exit_code) + ", " + Describe(switches) +
                                 "\n" + fake.streams.error());
  const std::optional<std::string> output = fake.files.FileContents("out.dat");
  FUZZ_CHECK(output.has_value(), "no output file, " + Describe(switches));

  const std::optional<std::vector<std::string>> sorted = OutputRecords(*output, input, switches);
  FUZZ_CHECK(sorted.has_value(), "the output's records are not the input's, " + Describe(switches));
  for (std::size_t i = 1; i < sorted->size(); ++i) {
    FUZZ_CHECK(Compare((*sorted)[i - 1], (*sorted)[i], switches) <= 0,
               "records " + std::to_string(i) + " and " + std::to_string(i + 1) +
                   " of the output are out of order, " + Describe(switches));
  }
  return 0;
}
