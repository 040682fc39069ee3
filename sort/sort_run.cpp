#include "sort/sort_run.h"

#include <cstdio>
#include <memory>
#include <string>

#include "sort/path_names.h"
#include "sort/record_reader.h"
#include "sort/work_files.h"

namespace sort {
namespace {

std::string alternate_extension(int n) {
  char extension[8];
  std::snprintf(extension, sizeof extension, "$%02d", n);
  return extension;
}

// The work file of an in-place sort, created where no file is: "name.$$$",
// or the first free alternate when that is taken (another sort of a name
// with the same first eight characters, or the input itself).
std::unique_ptr<platform::ByteFile> create_work_file(const std::string& input_name,
                                                     platform::FileSystem& files,
                                                     Messages& messages, std::string* name) {
  const std::string first = replace_extension(input_name, kInPlaceExtension);
  for (int n = 0; n <= kInPlaceAlternateNames; ++n) {
    *name = n == 0 ? first : replace_extension(input_name, alternate_extension(n));
    std::unique_ptr<platform::ByteFile> file;
    const platform::Status status = files.Open(*name, platform::OpenMode::kCreateNew, &file);
    if (status.ok()) return file;
    if (status.code() != platform::StatusCode::kAlreadyExists) break;
  }
  messages.issue_message(MessageId::kCannotCreateOutput, {std::string_view(first)});
  return nullptr;
}

bool same_file(platform::ByteFile& input, const std::string& output_name,
               platform::FileSystem& files) {
  platform::FileIdentity identity;
  return files.Identify(output_name, &identity).ok() && identity == input.Identity();
}

void write_eof_mark(const SortParameters& parameters, platform::ByteFile& output,
                    Messages& messages) {
  if (!parameters.eof_mark_seen) return;
  const char mark = static_cast<char>(kEofMark);
  if (!output.Write(&mark, 1).ok()) messages.issue_message(MessageId::kWriteError);
}

void close_checked(platform::ByteFile& file, Messages& messages) {
  if (!file.Close().ok()) messages.issue_message(MessageId::kWriteError);
}

class SortRun {
 public:
  SortRun(SortParameters& parameters, Messages& messages, platform::Platform& platform,
          const MemoryRequest& request)
      : parameters_(parameters), messages_(messages), platform_(platform), request_(request),
        work_files_(platform.files, platform.environment, platform.clock, messages,
                    platform.interrupts) {}

  int run();

 private:
  void sort(platform::ByteFile& input, platform::ByteFile& output) {
    sort_file(parameters_, messages_, platform_.files, work_files_, platform_.clock,
              SortIo{input, output}, request_);
    write_eof_mark(parameters_, output, messages_);
  }
  int sort_in_place(std::unique_ptr<platform::ByteFile> input);

  SortParameters& parameters_;
  Messages& messages_;
  platform::Platform& platform_;
  const MemoryRequest& request_;
  WorkFiles work_files_;
};

int SortRun::run() {
  platform::FileSystem& files = platform_.files;
  if (parameters_.input_name.empty()) {
    sort(platform_.streams.Get(platform::StreamId::kInput),
         platform_.streams.Get(platform::StreamId::kOutput));
    return kExitSorted;
  }
  // A pipe or a device (`<(...)`, /dev/stdin) is read like a file, as a
  // redirected standard input would be; only a directory has no records.
  std::unique_ptr<platform::ByteFile> input;
  if (!files.Open(parameters_.input_name, platform::OpenMode::kRead, &input).ok() ||
      input->Kind() == platform::FileKind::kDirectory) {
    messages_.issue_message(MessageId::kCannotOpenInput,
                            {std::string_view(parameters_.input_name)});
  }
  // Two names of one file (another spelling, a link) must never empty the
  // input before it is read: they sort in place.
  parameters_.in_place = parameters_.output_name.empty() ||
                         platform::SameIgnoringCase(parameters_.output_name,
                                                    parameters_.input_name) ||
                         same_file(*input, parameters_.output_name, files);
  if (parameters_.in_place) {
    // Only an ordinary file can be replaced by its sorted copy; a pipe or a
    // device sorted "in place" would be turned into a file.
    if (input->Kind() != platform::FileKind::kRegular) {
      messages_.issue_message(MessageId::kCannotOpenInput,
                              {std::string_view(parameters_.input_name)});
    }
    return sort_in_place(std::move(input));
  }

  std::unique_ptr<platform::ByteFile> output;
  if (!files.Open(parameters_.output_name, platform::OpenMode::kCreate, &output).ok()) {
    messages_.issue_message(MessageId::kCannotCreateOutput,
                            {std::string_view(parameters_.output_name)});
  }
  sort(*input, *output);
  close_checked(*output, messages_);
  return kExitSorted;
}

int SortRun::sort_in_place(std::unique_ptr<platform::ByteFile> input) {
  platform::FileSystem& files = platform_.files;
  std::string work_name;
  std::unique_ptr<platform::ByteFile> output =
      create_work_file(parameters_.input_name, files, messages_, &work_name);
  parameters_.output_name = work_name;
  platform_.interrupts.RemoveFileOnInterrupt(work_name);
  try {
    sort(*input, *output);
    close_checked(*output, messages_);
    (void)input->Close();
    if (!files.Replace(work_name, parameters_.input_name).ok()) {
      messages_.issue_message(MessageId::kWriteError);
    }
  } catch (const ProgramExit&) {
    (void)output->Close();
    (void)files.Delete(work_name);
    platform_.interrupts.Forget(work_name);
    throw;
  }
  platform_.interrupts.Forget(work_name);
  return kExitSorted;
}

}  // namespace

int sort_run(SortParameters& parameters, Messages& messages, platform::Platform& platform,
             const MemoryRequest& request) {
  SortRun run(parameters, messages, platform, request);
  return run.run();
}

}  // namespace sort
