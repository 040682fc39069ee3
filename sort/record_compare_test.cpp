/*
 * Tests that the record comparisons order records as the reader leaves them, with record ends,
 * field breaks and missing fields taking part. Each case is checked both ways round and, where it
 * applies, with key fields or prefixes found beforehand, so the prepared shortcuts in
 * compare_fields and RecordComparator must agree with the plain search. Delimited texts get CR LF
 * appended and the parameters use kCrLf, so content_length leaves the line end out of every key.
 */
#include "sort/record_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sort/key_compare.h"

namespace sort {
namespace {

// A record as the reader leaves it: its bytes and its CR LF.
std::string delimited(const std::string& fields) { return fields + "\r\n"; }

// The Record points into `text`, so the string must outlive it and keep its bytes; nothing is
// prepared, so cached_keys and prefix_count stay 0.
Record as_record(std::string& text) {
  return Record{reinterpret_cast<unsigned char*>(text.data()),
                static_cast<std::uint32_t>(text.size())};
}

// The record with its key fields found beforehand, as the sort and the
// merge take it.
Record as_prepared_record(std::string& text, const SortParameters& parameters) {
  Record record = as_record(text);
  // Only the field spans are found here, not the prefixes, which compare_fields never reads.
  find_key_fields(record, parameters);
  return record;
}

// The sign of a comparison.
int sign_of(int result) { return (result > 0) - (result < 0); }

// Delimited parameters with CR LF records; the keys are moved in after their compare is set.
SortParameters delimited_parameters(std::vector<KeyField> keys) {
  SortParameters parameters;
  parameters.record_format = RecordFormat::kDelimited;
  parameters.newline = kCrLf;
  // With compare set, compare_of takes it instead of looking the type up.
  for (KeyField& key : keys) key.compare = key_compare_for(key.type);
  parameters.key_fields = std::move(keys);
  return parameters;
}

TEST(CompareFields, FieldEndsAndMissingFields) {
  const struct {
    const char* label;
    std::string a, b;
    KeyField key;
    int sign;
  } cases[] = {
      {"field ending the record before one ending at a delimiter", "ab", "ab,x", {}, -1},
      {"byte 1 is data, not a field break", "a\x01z,b", "a\x01y,c", KeyField{1, 0}, -1},
      {"byte 1 is data, above the field's end", "a\x01", "a,x", {}, 1},
      {"a NUL in a field is data, above the field's end", std::string("a\0", 2), "a,x", {}, 1},
      {"missing field sorts first", "a", "a,b", KeyField{1, 0}, -1},
      {"both missing: equal", "a", "b", KeyField{1, 0}, 0},
      {"field shorter than the column counts as missing", "a,x", "a,xy", KeyField{1, 1}, -1},
      {"both shorter than the column: equal", "a,x", "b,y", KeyField{1, 1}, 0},
      {"column inside the field", "a,zb", "a,ya", KeyField{1, 1}, 1},
      {"length limits the key", "a,xb", "a,xa", KeyField{1, 0, 1}, 0},
      {"descending applies to the key", "a,b", "a,c", KeyField{1, 0, kOpenLength,
                                                             KeyType::kAscii, false}, 1},
      {"lexical folds case", "a,b", "a,C", KeyField{1, 0, kOpenLength, KeyType::kLexical}, -1},
      {"lexical: the field's end weighs before a case difference", "ab", "AB,x",
       KeyField{0, 0, kOpenLength, KeyType::kLexical}, -1},
      // Long fields: their delimiters lie beyond the bytes scanned one by one.
      {"delimiter after a long field", std::string(40, 'a') + ",b", std::string(40, 'a') + ",c",
       KeyField{1, 0}, -1},
      {"delimiter right after 16 bytes", std::string(16, 'a') + ",c", std::string(17, 'a') + ",b",
       KeyField{1, 0}, 1},
      {"long field ending the record", "x," + std::string(30, 'a'), "x," + std::string(30, 'a') + ",",
       KeyField{1, 0}, -1},
  };
  // Worked case: for ab against ab,x field 0 is [0,2) in both, but one ends the record and one
  // ends at the comma; the bytes are equal, so the record's end weighs below the break and the
  // result is -1. In the 16-byte case the comma at offset 16 is the first byte left to memchr
  // after the inline scan.
  for (const auto& c : cases) {
    std::string a = delimited(c.a), b = delimited(c.b);
    const SortParameters parameters = delimited_parameters({c.key});
    const int result = compare_fields(as_record(a), as_record(b), parameters);
    // Checked reversed as well, so each result must be antisymmetric.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.label;
    const int reverse = compare_fields(as_record(b), as_record(a), parameters);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.label << " (reversed)";
    // Fields found beforehand on either side or both give the same order.
    const Record ready_a = as_prepared_record(a, parameters);
    const Record ready_b = as_prepared_record(b, parameters);
    // key_field reads cached spans on the prepared side and searches with its own cursor on the
    // other.
    EXPECT_EQ(sign_of(compare_fields(ready_a, ready_b, parameters)), c.sign) << c.label;
    EXPECT_EQ(sign_of(compare_fields(ready_a, as_record(b), parameters)), c.sign) << c.label;
    EXPECT_EQ(sign_of(compare_fields(as_record(a), ready_b, parameters)), c.sign) << c.label;
    EXPECT_EQ(sign_of(compare_fields(ready_b, ready_a, parameters)), -c.sign) << c.label;
  }
}

// With kCachedKeyFields at 2, a third key always goes through FieldCursor::find, even on prepared
// records.
TEST(CompareFields, KeysBeyondTheFoundFieldsAreSearchedFor) {
  // More keys than a record keeps fields of: ties on the first keys go to
  // the later ones, which look for their fields in the record, also back
  // to an earlier field and past the record's last field.
  const struct {
    const char* label;
    std::string a, b;
    std::vector<KeyField> keys;
    int sign;
  } cases[] = {
      {"third key on an earlier field", "b,x,1", "a,x,1",
       {KeyField{2, 0}, KeyField{1, 0}, KeyField{0, 0}}, 1},
      {"third key on a later field", "a,x,1,q", "a,x,1,r",
       {KeyField{0, 0}, KeyField{1, 0}, KeyField{3, 0}}, -1},
      {"third key's field missing in one record", "a,x,1", "a,x,1,r",
       {KeyField{0, 0}, KeyField{1, 0}, KeyField{3, 0}}, -1},
      {"first keys' fields missing, third decides", "b", "a",
       {KeyField{4, 0}, KeyField{3, 0}, KeyField{0, 0}}, 1},
      {"descending third key", "a,x,1", "a,x,2",
       {KeyField{1, 0}, KeyField{0, 0},
        KeyField{2, 0, kOpenLength, KeyType::kAscii, false}}, 1},
  };
  for (const auto& c : cases) {
    std::string a = delimited(c.a), b = delimited(c.b);
    const SortParameters parameters = delimited_parameters(c.keys);
    const Record ready_a = as_prepared_record(a, parameters);
    const Record ready_b = as_prepared_record(b, parameters);
    EXPECT_EQ(sign_of(compare_fields(ready_a, ready_b, parameters)), c.sign) << c.label;
    EXPECT_EQ(sign_of(compare_fields(ready_b, ready_a, parameters)), -c.sign) << c.label;
    // Unprepared, one cursor serves all keys and must rewind when a later key asks for an earlier
    // field, as with fields 2, 1, 0 in the first case.
    EXPECT_EQ(sign_of(compare_fields(as_record(a), as_record(b), parameters)), c.sign)
        << c.label;
  }
}

// Here the first key is field index 2 and the second field index 0, so find rewinds; the 1 in each
// record ties, and b against a makes the result positive.
TEST(CompareFields, EarlierFieldAfterLaterOneIsFoundAgain) {
  // The second key goes back to field 1 after the first one reached field 3.
  std::string a = delimited("b,x,1"), b = delimited("a,y,1");
  const SortParameters parameters = delimited_parameters({KeyField{2, 0}, KeyField{0, 0}});
  EXPECT_GT(compare_fields(as_record(a), as_record(b), parameters), 0);
}

// Prepared records are first ordered by their first key's leading bytes;
// that must agree with the whole comparison wherever it decides.
TEST(RecordComparator, PreparedRecordsKeepTheOrder) {
  // Field 0 from column 0, open length, byte order, descending, so each result is negated.
  const KeyField descending{0, 0, kOpenLength, KeyType::kAscii, false};
  // The same key compared lexically, which folds letter case.
  const KeyField lexical{0, 0, kOpenLength, KeyType::kLexical};
  const struct {
    const char* label;
    RecordFormat format;
    std::string a, b;  // delimited texts use "," between fields
    std::vector<KeyField> keys;
    int sign;
  } cases[] = {
      {"whole: first byte", RecordFormat::kPlainLines, "b", "a", {}, 1},
      {"whole: after the leading bytes", RecordFormat::kPlainLines, "abcdefghX", "abcdefghY", {}, -1},
      {"whole: prefix of the other", RecordFormat::kPlainLines, "abc", "abcd", {}, -1},
      {"whole: NUL is data, above the end", RecordFormat::kPlainLines, std::string("ab\0", 3),
       "ab", {}, 1},
      {"whole: NUL against NUL and more", RecordFormat::kPlainLines, std::string("a\0", 2),
       std::string("a\0\x01", 3), {}, -1},
      {"whole: bytes above 127", RecordFormat::kPlainLines, "\xff", "\x7f", {}, 1},
      {"whole: equal", RecordFormat::kPlainLines, "same record", "same record", {}, 0},
      {"columns: key past one record's end", RecordFormat::kKeyedLines, "ab", "abcz",
       {KeyField{0, 3}}, -1},
      {"columns: limited key", RecordFormat::kKeyedLines, "xab", "xac", {KeyField{0, 1, 1}}, 0},
      {"columns: descending", RecordFormat::kKeyedLines, "a", "b", {descending}, 1},
      {"columns: second key decides", RecordFormat::kKeyedLines, "ab", "ac",
       {KeyField{0, 0, 1}, descending}, 1},
      {"columns: lexical first key", RecordFormat::kKeyedLines, "a", "B", {lexical}, -1},
      {"fixed: key in the record", RecordFormat::kFixedLength, "xxb", "yya",
       {KeyField{0, 2}}, 1},
      {"fixed: NUL bytes against the key", RecordFormat::kFixedLength, std::string("\0\0", 2),
       std::string("\0\x01", 2), {KeyField{0, 0}}, -1},
      {"fields: third field, then first descending", RecordFormat::kDelimited, "a,x,k", "b,y,k",
       {KeyField{2, 0}, KeyField{0, 0, kOpenLength, KeyType::kAscii, false}}, 1},
      {"fields: missing key field", RecordFormat::kDelimited, "a", "a,b", {KeyField{1, 0}}, -1},
      {"fields: field ends the record against a delimiter", RecordFormat::kDelimited, "ab", "ab,x",
       {KeyField{0, 0}}, -1},
      {"fields: NUL in the field against its end", RecordFormat::kDelimited,
       std::string("a\0", 2), "a,x", {KeyField{0, 0}}, 1},
      {"fields: column past the field", RecordFormat::kDelimited, "a,x", "a,xy",
       {KeyField{1, 1}}, -1},
      {"fields: long keys differ late", RecordFormat::kDelimited, "q,0123456789a",
       "q,0123456789b", {KeyField{1, 0}}, -1},
      {"fields: descending first key", RecordFormat::kDelimited, "a,b", "a,c",
       {KeyField{1, 0, kOpenLength, KeyType::kAscii, false}}, 1},
      // The second key's prefix counts only where the first keys are equal.
      {"second: first keys equal, second descending", RecordFormat::kDelimited, "a,x,k",
       "b,y,k", {KeyField{2, 0}, KeyField{0, 0, kOpenLength, KeyType::kAscii, false}}, 1},
      {"second: first key longer than its prefix", RecordFormat::kDelimited,
       "b,0123456789a", "a,0123456789b", {KeyField{1, 0}, KeyField{0, 0}}, -1},
      {"second: first keys differ by a NUL after them", RecordFormat::kDelimited,
       std::string("k\0,a", 4), "k,b", {KeyField{0, 0}, KeyField{1, 0}}, 1},
      {"second: first key ends the record against a delimiter", RecordFormat::kDelimited, "b,k",
       "a,k,z", {KeyField{1, 0}, KeyField{0, 0}}, -1},
      {"second: limited first keys equal", RecordFormat::kDelimited, "b,kx", "a,ky",
       {KeyField{1, 0, 1}, KeyField{0, 0}}, 1},
      {"second: limited first keys, one shorter", RecordFormat::kDelimited, "b,k", "a,ky",
       {KeyField{1, 0, 2}, KeyField{0, 0}}, -1},
      {"second: lexical second key", RecordFormat::kDelimited, "k,a", "k,B",
       {KeyField{0, 0}, KeyField{1, 0, kOpenLength, KeyType::kLexical}}, -1},
      {"second: missing second key", RecordFormat::kDelimited, "k", "k,a",
       {KeyField{0, 0}, KeyField{1, 0}}, -1},
      {"second: columns", RecordFormat::kKeyedLines, "ab", "ac",
       {KeyField{0, 0, 1}, KeyField{0, 1}}, -1},
      {"second: columns, first key past the end", RecordFormat::kKeyedLines, "a", "b",
       {KeyField{0, 3}, KeyField{0, 0, kOpenLength, KeyType::kAscii, false}}, 1},
      {"second: fixed", RecordFormat::kFixedLength, "xb", "xa",
       {KeyField{0, 0, 1}, KeyField{0, 1}}, 1},
  };
  // Each case is built for its format: delimited_parameters has its format replaced, and
  // fixed-length records take a's length as the record length and get no line end, since a fixed
  // record is its bytes as read.
  for (const auto& c : cases) {
    SortParameters parameters = delimited_parameters(c.keys);
    parameters.record_format = c.format;
    std::string a = c.a, b = c.b;
    if (c.format == RecordFormat::kFixedLength) {
      parameters.fixed_length = static_cast<std::uint16_t>(a.size());
    } else {
      a = delimited(a);
      b = delimited(b);
    }
    // prepare finds field spans only for MultiLine and Delimited, then tries the prefixes for any
    // format.
    const RecordComparator compare(parameters);
    Record ready_a = as_record(a), ready_b = as_record(b);
    compare.prepare(ready_a);
    compare.prepare(ready_b);
    // Both prepared, prefixes may decide. Worked case: k\0,a against k,b have first prefixes both
    // k followed by zeros, but shapes 4 and 2 (key length times 2), so the second prefix is
    // skipped and compare_fields puts k\0 above k. An 11-byte first key leaves the shape at
    // kPartialKey, so field 0's b against a cannot decide before field 1 does.
    EXPECT_EQ(sign_of(compare(ready_a, ready_b)), c.sign) << c.label;
    EXPECT_EQ(sign_of(compare(ready_b, ready_a)), -c.sign) << c.label << " (reversed)";
    // An unprepared record has prefix_count 0, so the comparator goes straight to the format's
    // comparison.
    EXPECT_EQ(sign_of(compare(ready_a, as_record(b))), c.sign) << c.label << " (one prepared)";
    EXPECT_EQ(sign_of(compare(as_record(a), as_record(b))), c.sign) << c.label << " (none)";
  }
}

TEST(RecordComparator, CountsOnlyWhenAsked) {
  // PlainLines uses compare_whole, so the default key plays no part.
  SortParameters parameters = delimited_parameters({KeyField{}});
  parameters.record_format = RecordFormat::kPlainLines;
  std::string a = delimited("a"), b = delimited("b");
  RecordComparator compare(parameters);
  std::uint64_t count = 0;
  EXPECT_LT(compare(as_record(a), as_record(b)), 0);
  // Counting starts here, so the call before it is not counted; the one after count_into(nullptr)
  // is not either, leaving 2.
  compare.count_into(&count);
  EXPECT_GT(compare(as_record(b), as_record(a)), 0);
  EXPECT_EQ(compare(as_record(a), as_record(a)), 0);
  compare.count_into(nullptr);
  (void)compare(as_record(a), as_record(b));
  EXPECT_EQ(count, 2u);
}

}  // namespace
}  // namespace sort
