/*
 * Checks each key against the record format once the parameters are complete. Each problem issues
 * a message and marks the parameters as erroneous instead of stopping, so every bad key is
 * reported and stays listed. It also sets each key's comparison from its type and applies /R by
 * flipping each key's direction.
 */
#include "sort/key_validation.h"

#include <string_view>

#include "sort/key_compare.h"
#include "sort/messages.h"

namespace sort {
namespace {

constexpr std::string_view kBegins = "begins";
constexpr std::string_view kExtends = "extends";

// Returns false when the key does not fit the fixed-length record.
bool fit_to_fixed_record(KeyField& key, std::uint16_t fixed_length,
                         Messages& messages) {
  // The column is zero-based, so /81 under /F80 holds 80 and is rejected while the message shows
  // 81.
  if (key.column >= fixed_length) {
    messages.issue_message(MessageId::kKeyBeyondRecord,
                           {long{key.column} + 1, long{key.length}, kBegins});
    return false;
  }
  // Columns from the key start to the record end; the subtraction cannot underflow, since column <
  // fixed_length here.
  const auto room = static_cast<std::uint16_t>(fixed_length - key.column);
  if (room >= key.length) return true;
  // An open length is cut to the room rather than rejected; /F80 /75 gives 80 - 74 = 6.
  if (key.length == kOpenLength) {
    key.length = room;
    return true;
  }
  messages.issue_message(MessageId::kKeyBeyondRecord,
                         {long{key.column} + 1, long{key.length}, kExtends});
  return false;
}

bool field_number_allowed(const KeyField& key, const SortParameters& parameters) {
  if (key.field == 0) return true;
  switch (parameters.record_format) {
    case RecordFormat::kMultiLine:
      return true;
    case RecordFormat::kDelimited:
      // Only newline-delimited records have a fixed field count, and it limits the field index;
      // other delimiters allow any field.
      return parameters.field_delimiter != parameters.newline ||
             key.field <= parameters.last_field_index;
    default:
      // Other formats take no field number other than the first.
      return false;
  }
}

}  // namespace

void validate_keys(SortParameters& parameters, Messages& messages) {
  for (KeyField& key : parameters.key_fields) {
    if (parameters.fixed_length != 0 &&
        !fit_to_fixed_record(key, parameters.fixed_length, messages)) {
      parameters.parameter_state = ParameterState::kErrors;
    }
    if (!field_number_allowed(key, parameters)) {
      messages.issue_message(MessageId::kInvalidFieldNumber,
                             {long{key.field} + 1, long{key.column} + 1,
                              long{key.length}});
      parameters.parameter_state = ParameterState::kErrors;
    }
    // The comparison is set even for a rejected key.
    key.compare = key_compare_for(key.type);
    // /R flips every key, so a key given as descending becomes ascending.
    if (parameters.reverse_all) key.ascending = !key.ascending;
  }
}

}  // namespace sort
