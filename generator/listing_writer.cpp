#include "generator/listing_writer.h"

#include <memory>
#include <new>
#include <deque>
#include <vector>

#include "generator/board_files.h"
#include "generator/config_tables.h"
#include "generator/listing_page.h"
#include "generator/output_names.h"
#include "generator/progress_line.h"
#include "generator/record_format.h"
#include "generator/run_files.h"
#include "generator/screen_layout.h"
#include "generator/system_failure.h"
#include "platform/text_file.h"

namespace generator {

namespace {

constexpr std::string_view kPassLabel = "Creating Conference Listing: PASS #";
constexpr std::string_view kRecordLabel = "    READING Rcd:";

// A running number of the listing stage's screen line, at a place
// remembered after its label.
class StageCounter {
 public:
  StageCounter(platform::Console& console, std::string_view label) : console_(console) {
    console_.Print(label);
    place_ = console_.Cursor();
  }
  void Show(std::int64_t number) {
    SetColors(console_, kProgressNumber);
    console_.MoveTo(place_.row, place_.column);
    console_.Print(SignedNumberText(number));
    SetColors(console_, kNormalText);
  }

 private:
  platform::Console& console_;
  platform::CursorPosition place_;
};

// An output file under its temporary name, and the name it takes when the
// listing is complete.
struct PendingFile {
  std::string temp_name;
  std::string final_name;
  std::unique_ptr<platform::ByteFile> file;
};

class ListingFiles {
 public:
  explicit ListingFiles(platform::Platform& host) : host_(host) {}

  // On a stop the temporary files go and the previous listing stays; after
  // Publish no temporary file is left to remove.
  ~ListingFiles() {
    for (PendingFile& pending : files_) {
      if (pending.file) {
        // Already failing: the stop's own message is the one to show.
        [[maybe_unused]] const platform::Status closed = pending.file->Close();
      }
      RemoveTemp(pending.temp_name);
    }
  }

  // The temporary file goes in the final file's own directory, so that
  // moving it into place is a rename within one file system.
  PendingFile& Create(std::string_view temp_stem, std::string final_name) {
    std::string temp_name;
    std::unique_ptr<platform::ByteFile> file =
        CreateUniqueTempFile(host_, DirectoryPart(final_name), temp_stem, &temp_name);
    files_.push_back({std::move(temp_name), std::move(final_name), std::move(file)});
    return files_.back();
  }

  void Close(PendingFile& pending) {
    StopIfFailed(host_.console, pending.file->Close(), pending.final_name);
    pending.file.reset();
  }

  void Write(PendingFile& pending, std::string_view bytes) {
    StopIfFailed(host_.console, pending.file->Write(bytes), pending.final_name);
  }

  // Closes every file and moves each into place, in the order they were
  // made: of two networks with the same code the later one's file stays.
  // Each move replaces the previous file in one step, and an ending signal
  // waits until all are in place, so the files are all of one listing.
  void Publish() {
    for (PendingFile& pending : files_) {
      if (pending.file) Close(pending);
    }
    platform::EndingSignalsHeld held(host_.interrupts);
    for (PendingFile& pending : files_) {
      StopIfFailed(host_.console, host_.files.Replace(pending.temp_name, pending.final_name),
                   pending.final_name);
      host_.interrupts.Forget(pending.temp_name);
    }
  }

 private:
  void RemoveTemp(const std::string& name) {
    int removed = 0;
    // Already stopping: what cannot be removed now goes at the next start-up.
    [[maybe_unused]] const platform::Status status = host_.files.DeleteEverySpelling(name, &removed);
    host_.interrupts.Forget(name);
  }

  platform::Platform& host_;
  // A deque keeps the files where they are as more are added.
  std::deque<PendingFile> files_;
};

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += platform::kLineEnd;
  }
  return bytes;
}

bool ShowsFiveDigitNumber(platform::Console& console, platform::RecordFile& records,
                          int record_count, const NetworkTable& networks) {
  std::string record;
  for (int number = 1; number <= record_count; ++number) {
    StopIfFailed(console, records.Read(static_cast<std::uint32_t>(number), &record), kTholdFile);
    if (!HasFiveDigitNumber(record)) continue;
    for (const NetworkEntry& network : networks.entries) {
      if (IsListedUnder(record, network.code)) return true;
    }
  }
  return false;
}

}  // namespace

void CreateConferenceListing(GeneratorRun& run) {
  platform::Platform& host = run.platform;
  platform::Console& console = host.console;
  SetColors(console, kNormalText);
  StageCounter passes(console, kPassLabel);
  StageCounter records_left(console, kRecordLabel);

  ListingFiles files(host);
  PendingFile& listing = files.Create(kListingTempStem, run.config.output_file);
  std::unique_ptr<platform::ByteFile> thold = OpenWorkFile(host, kTholdFile);
  platform::RecordFile records(*thold, kListingRecordLength);
  const int record_count = run.conference_line_count;

  const ListingLayout layout = DeriveListingLayout(
      run.config, record_count,
      ShowsFiveDigitNumber(console, records, record_count, run.networks));
  ListingPager pager(run.config, layout);
  const std::size_t network_count = run.networks.network_count();
  PendingFile* network_file = nullptr;
  auto write_lines = [&]() {
    const std::string bytes = JoinedLines(pager.TakeLines());
    if (bytes.empty()) return;
    files.Write(listing, bytes);
    if (network_file != nullptr) files.Write(*network_file, bytes);
  };

  std::string record;
  for (std::size_t k = 1; k <= network_count; ++k) {
    const NetworkEntry& network = run.networks.entries[k - 1];
    if (run.config.separate_files) {
      if (network_file != nullptr) files.Close(*network_file);
      network_file = &files.Create(NetworkTempStem(k), network.code);
    }
    passes.Show(static_cast<std::int64_t>(network_count - k));
    pager.WritePageHeader(NetworkNameField(network.description));
    for (int number = 1; number <= record_count; ++number) {
      records_left.Show(record_count - number);
      StopIfFailed(console, records.Read(static_cast<std::uint32_t>(number), &record),
                   kTholdFile);
      if (IsListedUnder(record, network.code)) pager.AddEntryToRow(MakeEntry(run.config, layout, record));
      write_lines();
    }
    pager.EndNetwork(/*last_network=*/k == network_count);
    write_lines();
  }

  StopIfFailed(console, thold->Close(), kTholdFile);
  files.Publish();
}

}  // namespace generator
