#include "sort/record_compare.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

#include "sort/key_compare.h"

namespace sort {
namespace {

// How many key bytes take part: a key of kOpenLength runs to the end of its
// record or field, however long that is.
std::size_t key_limit(const KeyField& key) {
  return key.length == kOpenLength ? std::numeric_limits<std::size_t>::max() : key.length;
}

KeyCompare compare_of(const KeyField& key) {
  return key.compare != nullptr ? key.compare : key_compare_for(key.type);
}

// A key's comparison, with byte order called inline.
int compare_key(const KeyField& key, const unsigned char* a, std::size_t a_length,
                const unsigned char* b, std::size_t b_length, std::size_t n) {
  const KeyCompare compare = compare_of(key);
  if (compare == compare_ascii) return compare_bytes(a, a_length, b, b_length, n);
  return compare(a, a_length, b, b_length, n);
}

int directed(int result, const KeyField& key) { return key.ascending ? result : -result; }

// Bytes of a field searched for its break one by one before memchr takes
// over.
constexpr std::uint32_t kInlineScanBytes = 16;

// What ends a field: the delimiter's first byte, or for fields that are
// lines the newline sequence (a lone first character is then data). The
// next field starts `skip` bytes after the break's first byte.
struct FieldBreaks {
  unsigned char first = 0;
  unsigned char second = 0;
  bool pair = false;  // the break is `first` followed by `second`
  std::uint32_t skip = 0;
};

FieldBreaks field_breaks(const SortParameters& parameters) {
  const bool lines = parameters.record_format == RecordFormat::kMultiLine ||
                     parameters.field_delimiter == parameters.newline;
  if (lines) {
    const Newline& newline = parameters.newline;
    return FieldBreaks{newline.first(), newline.second(), newline.extra() != 0,
                       static_cast<std::uint32_t>(newline.extra())};
  }
  return FieldBreaks{parameters.field_delimiter.first(), 0, false,
                     static_cast<std::uint32_t>(parameters.field_delimiter.extra())};
}

// A stretch of a record between two field breaks.
struct Field {
  bool exists = false;
  std::uint32_t start = 0;
  std::uint32_t end = 0;         // the break or the record's end
  bool ends_record = false;      // ends at the record's end, not at a break
};

// Walks the fields of one record; positions carry over from key to key so
// that keys on increasing fields scan the record once.
class FieldCursor {
 public:
  // Nothing is searched until the first find.
  FieldCursor(const Record& record, std::uint32_t content, const FieldBreaks& breaks)
      : record_(record), content_(content), breaks_(breaks) {}

  Field find(std::uint16_t number) {
    if (!started_ || number < index_) rewind();
    while (index_ < number && current_.exists) advance();
    return current_;
  }

 private:
  void rewind() {
    started_ = true;
    index_ = 0;
    current_ = field_at(0);
  }

  void advance() {
    ++index_;
    if (current_.ends_record) {
      current_ = Field{};
      return;
    }
    const std::uint32_t next = current_.end + 1 + breaks_.skip;
    // A second delimiter character cut off by the record's end leaves no
    // field after the break.
    current_ = next <= content_ ? field_at(next) : Field{};
  }

  Field field_at(std::uint32_t start) const {
    Field field;
    field.exists = true;
    field.start = start;
    const std::uint32_t end = find_break(start);
    field.end = end;
    field.ends_record = end == content_;
    return field;
  }

  // The first field break from `start` on, or content_.
  std::uint32_t find_break(std::uint32_t start) const {
    for (std::uint32_t from = start;;) {
      const std::uint32_t p = find_first(from);
      if (p == content_ || !breaks_.pair) return p;
      if (p + 1 < content_ && record_.bytes[p + 1] == breaks_.second) return p;
      from = p + 1;
    }
  }

  // The first break byte from `start` on, or content_. Fields are mostly
  // short, so the first bytes are looked at here rather than by a call.
  std::uint32_t find_first(std::uint32_t start) const {
    const std::uint32_t head = std::min(content_ - start, kInlineScanBytes) + start;
    for (std::uint32_t p = start; p < head; ++p) {
      if (record_.bytes[p] == breaks_.first) return p;
    }
    const void* hit = std::memchr(record_.bytes + head, breaks_.first, content_ - head);
    if (hit == nullptr) return content_;
    return static_cast<std::uint32_t>(static_cast<const unsigned char*>(hit) - record_.bytes);
  }

  const Record& record_;
  std::uint32_t content_;
  FieldBreaks breaks_;
  bool started_ = false;
  std::uint16_t index_ = 0;
  Field current_;
};

// The field of key number `index` of a record: as prepared when the record
// was taken, otherwise searched for.
Field key_field(const Record& record, std::size_t index, std::uint32_t content,
                FieldCursor& cursor, std::uint16_t number) {
  if (index >= record.cached_keys) return cursor.find(number);
  const FieldSpan span = record.key_fields[index];
  if (span.start == kNoField) return Field{};
  // Only the field that runs to the record's end can end at the content
  // end: a break ends every other.
  return Field{true, span.start, span.end, span.end == content};
}

bool has_key(const Field& field, std::uint16_t column) {
  return field.exists && field.end - field.start >= column;
}

int compare_field_key(const Field& fa, const Record& a, const Field& fb, const Record& b,
                      const KeyField& key) {
  const bool a_has = has_key(fa, key.column);
  const bool b_has = has_key(fb, key.column);
  if (!a_has || !b_has) return a_has == b_has ? 0 : (a_has ? 1 : -1);
  const std::size_t a_length = fa.end - fa.start - key.column;
  const std::size_t b_length = fb.end - fb.start - key.column;
  const std::size_t limit = key_limit(key);
  const unsigned char* a_key = a.bytes + fa.start + key.column;
  const unsigned char* b_key = b.bytes + fb.start + key.column;
  if (a_length == b_length && a_length < limit && fa.ends_record != fb.ends_record) {
    // Both keys end at the same place, one at the record's end and one at
    // a field break: what ends them takes part as one more position, where
    // the record's end weighs below the break. It outweighs a difference
    // in letter case, as any weight does in the collating order.
    const int order = compare_of(key) == compare_lexical
                          ? compare_folded(a_key, b_key, a_length)
                          : compare_bytes(a_key, a_length, b_key, b_length, a_length);
    if (order != 0) return order;
    return fa.ends_record ? -1 : 1;
  }
  return compare_key(key, a_key, a_length, b_key, b_length, limit);
}

}  // namespace

std::uint32_t content_length(const Record& record, const SortParameters& parameters) {
  if (parameters.record_format == RecordFormat::kFixedLength) return record.length;
  const auto stored_end = static_cast<std::uint32_t>(1 + parameters.newline.extra());
  return record.length >= stored_end ? record.length - stored_end : 0;
}

int compare_whole(const Record& a, const Record& b, const SortParameters& parameters) {
  return compare_bytes(a.bytes, content_length(a, parameters), b.bytes,
                       content_length(b, parameters), std::numeric_limits<std::size_t>::max());
}

int compare_columns(const Record& a, const Record& b, const SortParameters& parameters) {
  const std::uint32_t la = content_length(a, parameters);
  const std::uint32_t lb = content_length(b, parameters);
  for (const KeyField& key : parameters.key_fields) {
    const std::uint32_t c = key.column;
    int result = 0;
    if (c >= la || c >= lb) {
      result = (c >= la) == (c >= lb) ? 0 : (c >= la ? -1 : 1);
    } else {
      result = compare_key(key, a.bytes + c, la - c, b.bytes + c, lb - c, key_limit(key));
    }
    if (result != 0) return directed(result, key);
  }
  return 0;
}

int compare_fields(const Record& a, const Record& b, const SortParameters& parameters) {
  const std::uint32_t content_a = content_length(a, parameters);
  const std::uint32_t content_b = content_length(b, parameters);
  const FieldBreaks breaks = field_breaks(parameters);
  FieldCursor fields_a(a, content_a, breaks);
  FieldCursor fields_b(b, content_b, breaks);
  const std::size_t keys = parameters.key_fields.size();
  for (std::size_t i = 0; i < keys; ++i) {
    const KeyField& key = parameters.key_fields[i];
    const Field fa = key_field(a, i, content_a, fields_a, key.field);
    const Field fb = key_field(b, i, content_b, fields_b, key.field);
    const int result = compare_field_key(fa, a, fb, b, key);
    if (result != 0) return directed(result, key);
  }
  return 0;
}

void find_key_fields(Record& record, const SortParameters& parameters) {
  FieldCursor fields(record, content_length(record, parameters), field_breaks(parameters));
  const std::size_t keys = std::min(parameters.key_fields.size(), kCachedKeyFields);
  for (std::size_t i = 0; i < keys; ++i) {
    const Field field = fields.find(parameters.key_fields[i].field);
    record.key_fields[i] = field.exists ? FieldSpan{field.start, field.end} : FieldSpan{};
  }
  record.cached_keys = static_cast<std::uint16_t>(keys);
}

namespace {

// The key's leading bytes as a number; `length` is what the comparison
// takes of the key.
std::uint64_t prefix_of(const unsigned char* key, std::size_t length) {
  std::uint64_t prefix = 0;
  const std::size_t taken = std::min(length, sizeof prefix);
  for (std::size_t i = 0; i < taken; ++i) prefix = prefix << 8 | key[i];
  return taken == 0 ? 0 : prefix << 8 * (sizeof prefix - taken);
}

// The bytes of a record's key that its comparison takes.
struct KeyBytes {
  bool exists = false;
  const unsigned char* start = nullptr;
  std::size_t length = 0;       // at most the key's limit
  bool ends_at_record = false;  // weighs with its end (field formats only)
};

KeyBytes key_bytes(const Record& record, std::size_t index, std::uint32_t content,
                   const SortParameters& parameters) {
  const KeyField& key = parameters.key_fields[index];
  const std::size_t limit = key_limit(key);
  KeyBytes bytes;
  switch (parameters.record_format) {
    case RecordFormat::kKeyedLines:
      // A key that starts past the record's end is missing.
      if (key.column >= content) return bytes;
      return KeyBytes{true, record.bytes + key.column,
                      std::min<std::size_t>(content - key.column, limit), false};
    case RecordFormat::kFixedLength: {
      const std::uint32_t c = std::min<std::uint32_t>(key.column, record.length);
      return KeyBytes{true, record.bytes + c, std::min<std::size_t>(record.length - c, limit),
                      false};
    }
    case RecordFormat::kMultiLine:
    case RecordFormat::kDelimited: {
      FieldCursor fields(record, content, field_breaks(parameters));
      const Field field = key_field(record, index, content, fields, key.field);
      if (!has_key(field, key.column)) return bytes;
      const std::size_t length = field.end - field.start - key.column;
      // A key shorter than its limit is compared with the byte that ends it.
      return KeyBytes{true, record.bytes + field.start + key.column, std::min(length, limit),
                      length < limit && field.ends_record};
    }
    case RecordFormat::kPlainLines:
    case RecordFormat::kUnset:
      break;
  }
  return bytes;
}

}  // namespace

void find_key_prefix(Record& record, const SortParameters& parameters) {
  record.prefix_count = 0;
  record.first_key_shape = kPartialKey;
  const std::uint32_t content = content_length(record, parameters);
  const RecordFormat format = parameters.record_format;
  if (format == RecordFormat::kPlainLines || format == RecordFormat::kUnset) {
    record.key_prefixes[0] = prefix_of(record.bytes, content);
    record.prefix_count = 1;
    return;
  }
  // Equal prefixes leave the order to the whole comparison, so a prefix
  // only has to agree with it where it differs; a zero after the key's end
  // sorts below every byte as the end does. Only byte order has that.
  const std::size_t keys = std::min(parameters.key_fields.size(), kCachedKeyFields);
  for (std::size_t i = 0; i < keys; ++i) {
    if (compare_of(parameters.key_fields[i]) != compare_ascii) return;
    const KeyBytes key = key_bytes(record, i, content, parameters);
    if (!key.exists) return;
    record.key_prefixes[i] = prefix_of(key.start, key.length);
    record.prefix_count = static_cast<std::uint8_t>(i + 1);
    if (i == 0 && key.length <= sizeof record.key_prefixes[0]) {
      record.first_key_shape = static_cast<std::uint8_t>(key.length * 2 + key.ends_at_record);
    }
  }
}

int compare_fixed(const Record& a, const Record& b, const SortParameters& parameters) {
  for (const KeyField& key : parameters.key_fields) {
    const std::uint32_t c = key.column;
    const std::size_t la = c < a.length ? a.length - c : 0;
    const std::size_t lb = c < b.length ? b.length - c : 0;
    const int result = compare_key(key, a.bytes + std::min(c, a.length), la,
                                   b.bytes + std::min(c, b.length), lb, key_limit(key));
    if (result != 0) return directed(result, key);
  }
  return 0;
}

namespace {

int (*comparison_for(RecordFormat format))(const Record&, const Record&,
                                           const SortParameters&) {
  switch (format) {
    case RecordFormat::kKeyedLines:
      return compare_columns;
    case RecordFormat::kMultiLine:
    case RecordFormat::kDelimited:
      return compare_fields;
    case RecordFormat::kFixedLength:
      return compare_fixed;
    case RecordFormat::kPlainLines:
    case RecordFormat::kUnset:
      break;
  }
  return compare_whole;
}

}  // namespace

RecordComparator::RecordComparator(const SortParameters& parameters)
    : parameters_(parameters), compare_(comparison_for(parameters.record_format)),
      has_fields_(parameters.record_format == RecordFormat::kMultiLine ||
                  parameters.record_format == RecordFormat::kDelimited),
      prefix_ascending_{true, true} {
  if (compare_ == compare_whole) return;
  for (std::size_t i = 0; i < kCachedKeyFields && i < parameters.key_fields.size(); ++i) {
    prefix_ascending_[i] = parameters.key_fields[i].ascending;
  }
}

}  // namespace sort
