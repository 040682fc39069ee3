/*
 * Reads the conference definition file line by line and keeps the first line of each
 * kDefinitionBlockLines-line block as a conference name. Each name goes to TEMP as a fixed-width
 * record, numbered from 1, while the count shows on the progress line. When the input ends, both
 * files are closed and TEMP is opened again read-write in run.temp.
 */
#include "generator/extraction.h"

#include <algorithm>

#include "generator/board_files.h"
#include "generator/line_input.h"
#include "generator/progress_line.h"
#include "generator/record_format.h"
#include "generator/run_files.h"
#include "generator/system_failure.h"
#include "platform/text_file.h"

namespace generator {

namespace {

constexpr std::string_view kExtractionLabel = "Extracting Conference Names   : ";

// Reads and drops the lines of a block after its name line; false when the
// file ends before the block is whole.
bool SkipRestOfBlock(platform::Console& console, platform::LineReader& reader,
                     std::string_view file_name) {
  std::string dropped;
  // Starts at 1 because the name line has already been read, so kDefinitionBlockLines - 1 lines
  // are dropped.
  for (int i = 1; i < kDefinitionBlockLines; ++i) {
    if (!ReadTextLineKeeping(console, reader, file_name, 0, &dropped)) return false;
  }
  return true;
}

void WriteNameRecord(platform::Console& console, platform::RecordFile& records,
                     std::int32_t number, std::string_view line) {
  // A failed write, such as a full disk, stops the run and names TEMP in the message.
  StopIfFailed(console, records.Write(static_cast<std::uint32_t>(number), ConferenceNameField(line)),
               kTempFile);
}

}  // namespace

std::string ConferenceNameField(std::string_view line) {
  std::string field(line.substr(0, kConferenceNameLength));
  // Example: "ABC" gets 71 blanks added, and an 80-character line keeps only its first 74.
  field.resize(kConferenceNameLength, ' ');
  std::replace(field.begin(), field.end(), '\0', ' ');
  return field;
}

std::int32_t ExtractConferenceNames(GeneratorRun& run) {
  platform::Console& console = run.platform.console;
  platform::FileSystem& files = run.platform.files;
  const std::string& input_file = run.config.input_file;
  ProgressLine progress(console);
  progress.Begin(kExtractionLabel);

  std::unique_ptr<platform::ByteFile> input = OpenInputFile(run.platform, input_file);
  std::unique_ptr<platform::ByteFile> temp = CreateWorkFile(run.platform, kTempFile);
  platform::LineReader reader(*input);
  platform::RecordFile records(*temp, kConferenceNameLength);

  // The first name is read without a test for the end of the file: an
  // empty definition file stops the run.
  std::int32_t count = 1;
  WriteNameRecord(console, records, count,
                  ReadRequiredLine(console, reader, input_file, kConferenceNameLength));
  std::string name_line;
  while (SkipRestOfBlock(console, reader, input_file) &&
         ReadTextLineKeeping(console, reader, input_file, kConferenceNameLength, &name_line)) {
    ++count;
    WriteNameRecord(console, records, count, name_line);
    // The first name is never shown, so the count first appears at 2.
    progress.Show(count);
  }

  StopIfFailed(console, temp->Close(), kTempFile);
  StopIfFailed(console, input->Close(), input_file);
  // TEMP is closed and then opened again read-write, so record creation can read its records back
  // at random.
  StopIfFailed(console, files.Open(kTempFile, platform::OpenMode::kReadWrite, &run.temp),
               kTempFile);
  progress.Complete();
  return count;
}

}  // namespace generator
