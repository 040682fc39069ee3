#include "sort/sort_run.h"

#include <memory>
#include <string>

#include "sort/replacement_file.h"
#include "sort/sort_and_merge.h"
#include "sort/record_reader.h"
#include "sort/merge_work_files.h"

namespace sort {
namespace {

bool same_file(platform::ByteFile& input, const std::string& output_name,
               platform::FileSystem& files) {
  platform::FileIdentity identity;
  return files.Identify(output_name, &identity).ok() && identity == input.Identity();
}

void write_eof_mark(const SortParameters& parameters, platform::ByteFile& output,
                    Messages& messages) {
  if (!parameters.eof_mark_seen) return;
  const char mark = static_cast<char>(kEofMark);
  if (!output.Write(&mark, 1).ok()) messages.issue_fatal_message(MessageId::kWriteError);
}

void close_checked(platform::ByteFile& file, Messages& messages) {
  if (!file.Close().ok()) messages.issue_fatal_message(MessageId::kWriteError);
}

// What the output name stands for before anything is written to it.
enum class OutputKind {
  kFile,    // an ordinary file, or nothing yet: replaced when complete
  kDevice,  // a FIFO or a device (/dev/stdout, a named pipe): written directly
};

OutputKind output_kind(const std::string& name, platform::FileSystem& files,
                       Messages& messages) {
  std::unique_ptr<platform::ByteFile> probe;
  const platform::Status status = files.OpenRegular(name, &probe);
  switch (status.code()) {
    case platform::StatusCode::kNotRegularFile:
      return OutputKind::kDevice;
    case platform::StatusCode::kIsDirectory:
    case platform::StatusCode::kLinkLoop:
      messages.issue_fatal_message(MessageId::kCannotCreateOutput, {std::string_view(name)});
    default:
      break;
  }
  // An existing file that this run may not write stays as it is, as it
  // would if it were opened for writing.
  if (status.code() != platform::StatusCode::kFileNotFound &&
      status.code() != platform::StatusCode::kPathNotFound) {
    probe.reset();
    std::unique_ptr<platform::ByteFile> writable;
    if (!files.Open(name, platform::OpenMode::kAppend, &writable).ok()) {
      messages.issue_fatal_message(MessageId::kCannotCreateOutput, {std::string_view(name)});
    }
  }
  return OutputKind::kFile;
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
    sort_and_merge(parameters_, messages_, platform_.files, work_files_, platform_.clock,
                   SortIo{input, output}, request_);
    write_eof_mark(parameters_, output, messages_);
  }
  void sort_into_device(platform::ByteFile& input);
  void sort_into_replacement(std::unique_ptr<platform::ByteFile> input,
                             const std::string& target, std::string_view name_in_messages);

  SortParameters& parameters_;
  Messages& messages_;
  platform::Platform& platform_;
  const MemoryRequest request_;
  WorkFiles work_files_;
};

int SortRun::run() {
  platform::FileSystem& files = platform_.files;
  work_files_.remove_abandoned();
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
    messages_.issue_fatal_message(MessageId::kCannotOpenInput,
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
      messages_.issue_fatal_message(MessageId::kCannotOpenInput,
                                    {std::string_view(parameters_.input_name)});
    }
    const std::string target = parameters_.input_name;
    sort_into_replacement(std::move(input), target,
                          work_file_name_for(parameters_.input_name, 0));
    return kExitSorted;
  }
  if (output_kind(parameters_.output_name, files, messages_) == OutputKind::kDevice) {
    sort_into_device(*input);
  } else {
    const std::string target = parameters_.output_name;
    sort_into_replacement(std::move(input), target, target);
  }
  return kExitSorted;
}

void SortRun::sort_into_device(platform::ByteFile& input) {
  std::unique_ptr<platform::ByteFile> output;
  if (!platform_.files.Open(parameters_.output_name, platform::OpenMode::kCreate, &output)
           .ok()) {
    messages_.issue_fatal_message(MessageId::kCannotCreateOutput,
                                  {std::string_view(parameters_.output_name)});
  }
  sort(input, *output);
  close_checked(*output, messages_);
}

// The sorted data goes to a work file beside the target, which takes the
// target's place only once every byte is written.
void SortRun::sort_into_replacement(std::unique_ptr<platform::ByteFile> input,
                                    const std::string& target,
                                    std::string_view name_in_messages) {
  ReplacementFile replacement(target, name_in_messages, platform_.files,
                              platform_.interrupts, messages_, {input->Identity()});
  if (parameters_.in_place) parameters_.output_name = replacement.work_name();
  sort(*input, replacement.file());
  replacement.commit();
  (void)input->Close();
}

}  // namespace

int sort_run(SortParameters& parameters, Messages& messages, platform::Platform& platform,
             const MemoryRequest& request) {
  SortRun run(parameters, messages, platform, request);
  return run.run();
}

}  // namespace sort
