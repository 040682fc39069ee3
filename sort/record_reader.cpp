#include "sort/record_reader.h"

#include <algorithm>
#include <cstring>

#include "sort/messages.h"
#include "sort/read_block.h"

namespace sort {
namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

bool newline_delimited(const SortParameters& parameters) {
  return parameters.record_format == RecordFormat::kDelimited &&
         parameters.field_delimiter == parameters.newline;
}

}  // namespace

// The bytes of one fill and how far the records have been taken.
struct RecordReader::Scan {
  unsigned char* data;
  std::size_t available;
  std::size_t start = 0;  // the next record's first byte
  std::vector<Record>* entries;
  std::size_t entry_limit;
  bool entries_full = false;

  // The first newline sequence at or after `from` that lies wholly before
  // `end`, or kNotFound. A first character not followed by the second is
  // ordinary data.
  std::size_t find_newline(std::size_t from, std::size_t end,
                           const SortParameters& parameters) const {
    const unsigned char first = parameters.newline.first();
    const unsigned char second = parameters.newline.second();
    while (from < end) {
      const void* hit = std::memchr(data + from, first, end - from);
      if (hit == nullptr) return kNotFound;
      const std::size_t p = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - data);
      if (parameters.newline.extra() == 0) return p;
      if (p + 1 >= end) return kNotFound;
      if (data[p + 1] == second) return p;
      from = p + 1;
    }
    return kNotFound;
  }

  std::size_t after_newline(std::size_t p, const SortParameters& parameters) const {
    return p + 1 + parameters.newline.extra();
  }

  // Where the record starting at `start` ends: the newline sequence whose
  // first character becomes its terminator, or kNotFound.
  std::size_t find_record_end(const SortParameters& parameters) const {
    if (newline_delimited(parameters)) {
      std::size_t from = start;
      std::size_t end = kNotFound;
      for (std::uint32_t line = 0; line <= parameters.last_field_index; ++line) {
        end = find_newline(from, available, parameters);
        if (end == kNotFound) return kNotFound;
        from = after_newline(end, parameters);
      }
      return end;
    }
    if (parameters.record_format != RecordFormat::kMultiLine) {
      return find_newline(start, available, parameters);
    }
    if (parameters.end_line_char != 0) {
      const void* hit = std::memchr(data + start, parameters.end_line_char,
                                    available - start);
      if (hit == nullptr) return kNotFound;
      const auto at = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - data);
      return find_newline(at, available, parameters);
    }
    // Without an end character the record ends at the first empty line.
    std::size_t line = start;
    while (true) {
      const std::size_t p = find_newline(line, available, parameters);
      if (p == kNotFound || p == line) return p;
      line = after_newline(p, parameters);
    }
  }
};

RecordReader::RecordReader(SortParameters& parameters, Messages& messages,
                           platform::ByteFile& input)
    : parameters_(parameters), messages_(messages), input_(input) {}

void adopt_newline(SortParameters& parameters, Newline newline) {
  if (parameters.field_delimiter == parameters.newline) parameters.field_delimiter = newline;
  parameters.newline = newline;
}

// While no record has been taken the buffer holds the input from its first
// byte, so the first LF in it is the input's first line end. False while
// there is none and more input follows: no record can end before it under
// either newline.
bool RecordReader::settle_newline(const Scan& scan) {
  if (newline_settled_ || !parameters_.newline_from_input) return true;
  const void* hit = std::memchr(scan.data, kLineFeed, scan.available);
  if (hit == nullptr && !end_of_file_) return false;
  if (hit != nullptr) {
    const auto at = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - scan.data);
    const bool after_cr = at > 0 && scan.data[at - 1] == kCarriageReturn;
    adopt_newline(parameters_, after_cr ? kCrLf : kLf);
  }
  newline_settled_ = true;
  return true;
}

void RecordReader::add_record(Scan& scan, std::size_t start, std::size_t next_start) {
  const auto length = static_cast<std::uint32_t>(next_start - start);
  scan.entries->push_back(Record{scan.data + start, length});
  longest_in_fill_ = std::max<std::uint64_t>(longest_in_fill_, length);
  scan.start = next_start;
}

void RecordReader::take_records(Scan& scan) {
  if (parameters_.record_format == RecordFormat::kFixedLength) {
    const std::size_t length = parameters_.fixed_length;
    while (scan.available - scan.start >= length) {
      if (scan.entries->size() >= scan.entry_limit) {
        scan.entries_full = true;
        return;
      }
      add_record(scan, scan.start, scan.start + length);
    }
    // Bytes at the end of the input that make no whole record are kept
    // aside as read, to follow the sorted records: nothing is lost. No
    // Ctrl-Z mark is looked for: every byte of a fixed-length record is
    // data.
    if (end_of_file_) {
      trailing_bytes_.assign(scan.data + scan.start, scan.data + scan.available);
      scan.start = scan.available;
    }
    return;
  }
  if (!settle_newline(scan)) return;
  while (scan.start < scan.available) {
    if (scan.entries->size() >= scan.entry_limit) {
      scan.entries_full = true;
      return;
    }
    const std::size_t end = scan.find_record_end(parameters_);
    if (end == kNotFound) break;
    add_record(scan, scan.start, scan.after_newline(end, parameters_));
  }
  if (end_of_file_) take_final_fragment(scan);
}

// What follows the last whole record at the end of the input is one more
// record, its fields found like those of any other; a Ctrl-Z at its start
// or end is the end-of-file mark, not data.
void RecordReader::take_final_fragment(Scan& scan) {
  if (scan.start >= scan.available) return;
  if (scan.data[scan.start] == kEofMark) {
    parameters_.eof_mark_seen = true;
    scan.start = scan.available;
    return;
  }
  if (scan.data[scan.available - 1] == kEofMark) {
    parameters_.eof_mark_seen = true;
    --scan.available;
  }
  // A fragment of a single byte is a record too: dropping it would lose data.
  if (scan.start >= scan.available) return;
  if (scan.entries->size() >= scan.entry_limit) {
    scan.entries_full = true;
    return;
  }
  const std::size_t start = scan.start;
  std::size_t end = scan.available;
  const std::size_t newline_length = parameters_.newline.length();
  const std::size_t last_newline_at = end - newline_length;
  const bool ends_with_newline =
      end - start >= newline_length &&
      scan.find_newline(last_newline_at, end, parameters_) == last_newline_at;
  const bool empty_line_ends =
      parameters_.record_format == RecordFormat::kMultiLine && parameters_.end_line_char == 0;
  // The newline goes into the spare bytes after the data.
  auto add_newline = [&] {
    for (const char byte : parameters_.newline.bytes()) {
      scan.data[end++] = static_cast<unsigned char>(byte);
    }
  };

  if (!ends_with_newline) add_newline();
  // A multi-line record ends at an empty line.
  if (empty_line_ends) add_newline();
  add_record(scan, start, end);
  scan.available = scan.start;
}

FillStatus RecordReader::fill_buffer(RecordBuffer& buffer, std::vector<Record>* entries,
                                     std::size_t entry_limit) {
  entries->clear();
  longest_in_fill_ = 0;
  if (carry_count_ > 0 && carry_start_ > 0) {
    std::memmove(buffer.data(), buffer.data() + carry_start_, carry_count_);
  }
  std::size_t available = carry_count_;
  for (;;) {
    if (!end_of_file_ && available < buffer.size()) {
      std::size_t got = 0;
      const std::size_t wanted = buffer.size() - available;
      if (!read_block(input_, buffer.data() + available, wanted, &got).ok()) {
        messages_.issue_fatal_message(MessageId::kReadError);
      }
      if (got < wanted) end_of_file_ = true;
      available += got;
    }
    Scan scan{buffer.data(), available, 0, entries, entry_limit};
    take_records(scan);
    if (!entries->empty() || end_of_file_) {
      carry_start_ = scan.start;
      carry_count_ = scan.available - scan.start;
      break;
    }
    // Not one record fits: the buffer grows for it. Nothing was taken, so
    // the bytes read so far stay where they are.
    if (!buffer.grow_to(buffer.next_size())) {
      messages_.issue_fatal_message(MessageId::kInsufficientMemory);
    }
  }
  return end_of_file_ && carry_count_ == 0 ? FillStatus::kInputEnded : FillStatus::kMoreInput;
}

}  // namespace sort
