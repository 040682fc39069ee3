/*
 * Tests for validate_keys, run on parameters built by small helpers: a table of single keys checks
 * each key's message text, its adjusted bounds and the resulting parameter_state against each
 * record format, and further cases cover /R inversion, the comparison function given to each key
 * type, and error marking when Messages has no stream. Messages write into a StringFile, so a test
 * reads exactly what was issued.
 */
#include "sort/key_validation.h"

#include <gtest/gtest.h>

#include "platform/fakes/fake_streams.h"
#include "sort/key_compare.h"
#include "sort/messages.h"

namespace sort {
namespace {

// Field and column count from zero here, while messages show them counted from one: key(1, 74, 10)
// appears as "2.75:10", and an open length appears as 65535.
KeyField key(std::uint16_t field, std::uint16_t column, std::uint16_t length,
             bool ascending = true) {
  KeyField k;
  k.field = field;
  k.column = column;
  k.length = length;
  k.ascending = ascending;
  return k;
}

SortParameters fixed(std::uint16_t length) {
  SortParameters p;
  p.record_format = RecordFormat::kFixedLength;
  p.fixed_length = length;
  return p;
}

// last_field_index is the highest field number a key may name, so delimited(kCrLf, 2) allows
// fields 0 to 2 and rejects field 3.
SortParameters delimited(Newline delimiter, std::uint16_t last_field_index) {
  SortParameters p;
  p.record_format = RecordFormat::kDelimited;
  p.field_delimiter = delimiter;
  p.last_field_index = last_field_index;
  return p;
}

SortParameters with_format(RecordFormat format) {
  SortParameters p;
  p.record_format = format;
  return p;
}

TEST(ValidateKeys, ChecksEachKeyAgainstTheRecordFormat) {
  const struct {
    const char* label;
    SortParameters parameters;
    KeyField given;
    KeyField expected;
    const char* messages;
  } cases[] = {
      {"/F80 /75:10 extends", fixed(80), key(0, 74, 10), key(0, 74, 10),
       "Keyfield \"75:10\" extends beyond end of record\r\n"},
      {"/F80 /81 begins", fixed(80), key(0, 80, kOpenLength), key(0, 80, kOpenLength),
       "Keyfield \"81:65535\" begins beyond end of record\r\n"},
      {"/F80 /75 is cut to the record", fixed(80), key(0, 74, kOpenLength), key(0, 74, 6),
       ""},
      {"/F80 /71:10 ends at the record's end", fixed(80), key(0, 70, 10), key(0, 70, 10),
       ""},
      {"/F80 /80:1 is the last byte", fixed(80), key(0, 79, 1), key(0, 79, 1), ""},
      {"/F80 /1 is the whole record", fixed(80), key(0, 0, kOpenLength), key(0, 0, 80), ""},
      {"field in fixed records", fixed(80), key(1, 0, 5), key(1, 0, 5),
       "Invalid delimited field specification - \"2.1:5\"\r\n"},
      {"field in lines", with_format(RecordFormat::kKeyedLines), key(2, 0, 5), key(2, 0, 5),
       "Invalid delimited field specification - \"3.1:5\"\r\n"},
      {"field in multiple-line records", with_format(RecordFormat::kMultiLine),
       key(40, 0, kOpenLength), key(40, 0, kOpenLength), ""},
      {"/D3\\N field 4", delimited(kCrLf, 2), key(3, 0, kOpenLength),
       key(3, 0, kOpenLength),
       "Invalid delimited field specification - \"4.1:65535\"\r\n"},
      {"/D3\\N field 3", delimited(kCrLf, 2), key(2, 0, kOpenLength),
       key(2, 0, kOpenLength), ""},
      {"/D; any field", delimited(Newline(';'), 0), key(99, 0, kOpenLength), key(99, 0, kOpenLength),
       ""},
  };
  // Each case starts from a copy with a fresh stream, so one case's messages or state never carry
  // into the next.
  for (const auto& c : cases) {
    platform::StringFile stream;
    Messages messages(&stream, {});
    SortParameters parameters = c.parameters;
    parameters.newline = kCrLf;
    // Starting from kGiven lets the check below tell whether validation moved the state to
    // kErrors.
    parameters.parameter_state = ParameterState::kGiven;
    parameters.key_fields = {c.given};
    validate_keys(parameters, messages);
    EXPECT_EQ(stream.contents(), c.messages) << c.label;
    EXPECT_EQ(parameters.key_fields.front(), c.expected) << c.label;
    EXPECT_EQ(parameters.parameter_state,
              *c.messages == '\0' ? ParameterState::kGiven : ParameterState::kErrors) << c.label;
  }
}

TEST(ValidateKeys, ReverseAllInvertsEveryKeyAfterTheChecks) {
  platform::StringFile stream;
  Messages messages(&stream, {});
  SortParameters parameters = fixed(10);
  parameters.reverse_all = true;
  // With /F10 the first, open key is cut to 10 bytes and the third, at column 20, begins beyond
  // the record; both are still inverted, which shows that /R runs after the checks and also
  // applies to a key that raised a message.
  parameters.key_fields = {key(0, 0, kOpenLength, true), key(0, 2, 3, false),
                           key(0, 20, 1, true)};
  validate_keys(parameters, messages);
  const std::vector<KeyField> expected = {key(0, 0, 10, false), key(0, 2, 3, true),
                                          key(0, 20, 1, false)};
  EXPECT_EQ(parameters.key_fields, expected);
  EXPECT_EQ(stream.contents(), "Keyfield \"21:1\" begins beyond end of record\r\n");
}

TEST(ValidateKeys, EachKeyGetsTheComparisonOfItsType) {
  platform::StringFile stream;
  Messages messages(&stream, {});
  SortParameters parameters = with_format(RecordFormat::kKeyedLines);
  KeyField lexical_key = key(0, 0, kOpenLength);
  lexical_key.type = KeyType::kLexical;
  parameters.key_fields = {key(0, 0, 5), lexical_key};
  validate_keys(parameters, messages);
  EXPECT_EQ(parameters.key_fields[0].compare, &compare_ascii);
  EXPECT_EQ(parameters.key_fields[1].compare, &compare_lexical);
}

TEST(ValidateKeys, WithoutMessageStreamStillMarksTheError) {
  Messages messages(nullptr, {});
  SortParameters parameters = fixed(80);
  // Column 80 of an 80-byte record begins past its end, so message 8 applies even though nothing
  // is written.
  parameters.key_fields = {key(0, 80, 1)};
  validate_keys(parameters, messages);
  EXPECT_EQ(parameters.parameter_state, ParameterState::kErrors);
}

}  // namespace
}  // namespace sort
