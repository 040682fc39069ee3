#include "sort/merge_phase.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "sort/merge_plan.h"
#include "sort/output_writer.h"
#include "sort/read_block.h"

namespace sort {
namespace {

// What a run needs of the record buffer: its longest record with the
// record's length prefix, so that one whole record always fits.
std::uint64_t need_of(const MergeRun& run) { return run.longest + kMergeLengthPrefixSize; }

// One open merge file of a pass, read through its part of the record
// buffer. A record is taken only when it lies whole in the part; the
// unfinished tail is moved to the part's start before each refill.
class MergeInput {
 public:
  MergeInput(const MergeRun& run, std::unique_ptr<platform::ByteFile> file, Messages& messages)
      : run_(run), file_(std::move(file)), messages_(messages) {}

  const MergeRun& run() const { return run_; }

  // Reads the header and checks it against what the sort phase wrote.
  void read_header() {
    unsigned char bytes[kMergeHeaderSize];
    std::size_t got = 0;
    if (!read_block(*file_, bytes, sizeof bytes, &got).ok() || got != sizeof bytes) read_error();
    const MergeHeader header = decode_merge_header(bytes);
    if (header.longest != std::min(run_.longest, kMergeHeaderLongestLimit) ||
        header.count != static_cast<std::uint32_t>(run_.count)) {
      read_error();
    }
  }

  void set_part(unsigned char* part, std::size_t size) {
    part_ = part;
    part_size_ = size;
    next_ = 0;
    end_ = 0;
  }

  // Moves to the next record; false when the file holds no more. A file
  // that ends inside a record, a record longer than the part (so longer
  // than the run's longest) and a record count other than the header's are
  // read errors, never an endless refill.
  bool next_record() {
    for (;;) {
      const std::size_t available = end_ - next_;
      if (available >= kMergeLengthPrefixSize) {
        const std::uint32_t length = decode_record_length(part_ + next_);
        if (length > run_.longest) read_error();
        if (available - kMergeLengthPrefixSize >= length) {
          if (records_read_ == run_.count) read_error();
          ++records_read_;
          current_ = Record{part_ + next_ + kMergeLengthPrefixSize, length};
          next_ += kMergeLengthPrefixSize + length;
          return true;
        }
      }
      if (file_ended_) {
        if (available != 0 || records_read_ != run_.count) read_error();
        return false;
      }
      refill();
    }
  }

  const Record& current() const { return current_; }
  void prepare_current(const RecordComparator& compare) { compare.prepare(current_); }

  // Nothing written, so nothing a failed close could lose.
  void close() { (void)file_->Close(); }

 private:
  void refill() {
    const std::size_t kept = end_ - next_;
    if (kept > 0 && next_ > 0) std::memmove(part_, part_ + next_, kept);
    std::size_t got = 0;
    if (!read_block(*file_, part_ + kept, part_size_ - kept, &got).ok()) read_error();
    if (got < part_size_ - kept) file_ended_ = true;
    next_ = 0;
    end_ = kept + got;
  }

  [[noreturn]] void read_error() { messages_.issue_fatal_message(MessageId::kReadError); }

  MergeRun run_;
  std::unique_ptr<platform::ByteFile> file_;
  Messages& messages_;
  unsigned char* part_ = nullptr;
  std::size_t part_size_ = 0;
  std::size_t next_ = 0;  // first byte after the current record
  std::size_t end_ = 0;   // end of the data in the part
  bool file_ended_ = false;
  std::uint64_t records_read_ = 0;
  Record current_;
};

// Merges the inputs (in data order) into `output` with a loser tree: one
// comparison per level for each record written. Equal records go to the
// earlier input, so the merge keeps the input order of the data.
void merge_inputs(std::vector<MergeInput>& inputs, const RecordComparator& compare,
                  OutputWriter& output) {
  const std::size_t k = inputs.size();
  std::vector<char> live(k);
  // Takes input i's next record, readied for the comparisons.
  auto advance = [&](std::size_t i) {
    live[i] = inputs[i].next_record() ? 1 : 0;
    if (live[i]) inputs[i].prepare_current(compare);
  };
  for (std::size_t i = 0; i < k; ++i) advance(i);

  // True when input a's record goes out before input b's.
  auto first = [&](std::size_t a, std::size_t b) {
    if (!live[a]) return !live[b] && a < b;
    if (!live[b]) return true;
    const int order = compare(inputs[a].current(), inputs[b].current());
    return order < 0 || (order == 0 && a < b);
  };

  // Node n has children 2n and 2n + 1; leaf i sits at k + i. Internal nodes
  // keep the loser of their match, node 0 the overall winner.
  std::vector<std::size_t> loser(k);
  {
    std::vector<std::size_t> winner(2 * k);
    for (std::size_t i = 0; i < k; ++i) winner[k + i] = i;
    for (std::size_t n = k - 1; n >= 1; --n) {
      const std::size_t a = winner[2 * n];
      const std::size_t b = winner[2 * n + 1];
      if (first(a, b)) {
        winner[n] = a;
        loser[n] = b;
      } else {
        winner[n] = b;
        loser[n] = a;
      }
    }
    loser[0] = winner[1];
  }

  std::size_t top = loser[0];
  while (live[top]) {
    output.put_record(inputs[top].current());
    advance(top);
    for (std::size_t n = (k + top) / 2; n >= 1; n /= 2) {
      if (first(loser[n], top)) std::swap(loser[n], top);
    }
  }
}

class MergePhase {
 public:
  explicit MergePhase(MergeContext& context)
      : context_(context), runs_(std::move(context.runs)),
        output_(context.messages, context.counters) {}

  void run() {
    make_room_for_two_longest();
    for (;;) {
      std::vector<std::uint64_t> needs;
      needs.reserve(runs_.size());
      for (const MergeRun& run : runs_) needs.push_back(need_of(run));
      const PassPlan plan =
          plan_pass(needs, cursor_, open_limit_, context_.record_buffer.size());
      if (plan.kind == PassPlan::Kind::kTooLittleMemory) {
        context_.messages.issue_fatal_message(MessageId::kInsufficientMemory);
      }
      if (plan.kind == PassPlan::Kind::kTooFewHandles) {
        context_.messages.issue_fatal_message(MessageId::kCannotOpenInput, {refused_path_});
      }
      if (!run_pass(plan)) continue;  // the open limit was met: plan again
      if (plan.kind == PassPlan::Kind::kFinal) return;
    }
  }

 private:
  // False when an open was refused for too many open files; the limit is
  // then lowered to what was open and nothing of the pass was done.
  bool run_pass(const PassPlan& plan) {
    const bool final_pass = plan.kind == PassPlan::Kind::kFinal;
    std::vector<MergeInput> inputs;
    inputs.reserve(plan.count);
    for (std::size_t i = plan.first; i < plan.first + plan.count; ++i) {
      const std::string path = context_.work_files.work_file_name(runs_[i].number);
      std::unique_ptr<platform::ByteFile> file;
      const platform::Status status = context_.files.Open(path, platform::OpenMode::kRead, &file);
      if (status.code() == platform::StatusCode::kTooManyOpenFiles) {
        return give_up_pass(inputs, inputs.size(), path);
      }
      if (!status.ok()) {
        context_.messages.issue_fatal_message(MessageId::kCannotOpenInput, {path});
      }
      inputs.emplace_back(runs_[i], std::move(file), context_.messages);
      inputs.back().read_header();
    }

    MergeRun merged{0, 0, 0};
    for (const MergeInput& input : inputs) {
      merged.longest = std::max(merged.longest, input.run().longest);
      merged.count += input.run().count;
    }

    std::unique_ptr<platform::ByteFile> merge_file;
    if (!final_pass) {
      merged.number = static_cast<int>(context_.counters.merge_files_created + 1);
      const std::string path = context_.work_files.work_file_name(merged.number);
      const platform::Status status =
          context_.files.Open(path, platform::OpenMode::kCreate, &merge_file);
      // The output needs one handle more than the inputs hold.
      if (status.code() == platform::StatusCode::kTooManyOpenFiles) {
        return give_up_pass(inputs, inputs.size(), path);
      }
      if (!status.ok()) {
        context_.messages.issue_fatal_message(MessageId::kCannotCreateOutput, {path});
      }
      context_.counters.merge_files_created = static_cast<std::uint64_t>(merged.number);
    }
    ++context_.counters.merge_passes;
    report_pass(inputs, merged);

    share_parts(inputs);
    if (final_pass) {
      output_.start(context_.final_output, OutputForm::kExternal);
    } else {
      output_.start(*merge_file, OutputForm::kMergeFile);
      const auto header = encode_merge_header(merged.longest, merged.count);
      output_.put_bytes(header.data(), header.size());
    }
    merge_inputs(inputs, context_.compare, output_);
    if (final_pass) {
      output_.flush_output();
    } else {
      output_.close_output();
    }

    // A merged file that cannot be deleted is left for the removal of the
    // work directory, which takes every file in it.
    for (MergeInput& input : inputs) {
      input.close();
      (void)context_.files.Delete(context_.work_files.work_file_name(input.run().number));
    }
    if (!final_pass) {
      const auto begin = runs_.begin() + static_cast<std::ptrdiff_t>(plan.first);
      runs_.erase(begin + 1, begin + static_cast<std::ptrdiff_t>(plan.count));
      *begin = merged;
      cursor_ = plan.first + 1;
    }
    return true;
  }

  bool give_up_pass(std::vector<MergeInput>& inputs, std::size_t open_files,
                    const std::string& refused_path) {
    for (MergeInput& input : inputs) input.close();
    open_limit_ = open_files;
    refused_path_ = refused_path;
    return false;
  }

  // Every pass can take two runs when their longest records fit together,
  // and a merged run is never longer than the longest of its inputs, so
  // one growth before the first pass serves every pass. Memory follows the
  // longest records, never the number of runs.
  void make_room_for_two_longest() {
    std::uint64_t longest = 0;
    std::uint64_t second = 0;
    for (const MergeRun& run : runs_) {
      const std::uint64_t need = need_of(run);
      if (need > longest) {
        second = longest;
        longest = need;
      } else if (need > second) {
        second = need;
      }
    }
    const std::uint64_t room = longest + second;
    if (room > context_.record_buffer.size() &&
        !context_.record_buffer.grow_to(static_cast<std::size_t>(room))) {
      context_.messages.issue_fatal_message(MessageId::kInsufficientMemory);
    }
  }

  void share_parts(std::vector<MergeInput>& inputs) {
    std::vector<std::uint64_t> needs;
    needs.reserve(inputs.size());
    for (const MergeInput& input : inputs) needs.push_back(need_of(input.run()));
    const std::vector<std::uint64_t> parts = share_buffer(needs, context_.record_buffer.size());
    unsigned char* at = context_.record_buffer.data();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      inputs[i].set_part(at, static_cast<std::size_t>(parts[i]));
      at += parts[i];
    }
  }

  // A pass's inputs stand in data order, where a merged run takes the
  // place of the runs it holds, so their numbers need not run in sequence:
  // the line names the lowest and the highest.
  void report_pass(const std::vector<MergeInput>& inputs, const MergeRun& merged) {
    if (context_.parameters.report_level != ReportLevel::kRunningStatus) return;
    int lowest = inputs.front().run().number;
    int highest = lowest;
    for (const MergeInput& input : inputs) {
      lowest = std::min(lowest, input.run().number);
      highest = std::max(highest, input.run().number);
    }
    context_.messages.issue_message(
        MessageId::kMergingRecordsFrom,
        {static_cast<std::int64_t>(merged.count), static_cast<std::int64_t>(lowest), static_cast<std::int64_t>(highest)});
    if (merged.number == 0) {
      context_.messages.issue_message(MessageId::kToFinalOutput);
    } else {
      context_.messages.issue_message(MessageId::kToMergeFile, {static_cast<std::int64_t>(merged.number)});
    }
  }

  MergeContext& context_;
  std::vector<MergeRun> runs_;
  OutputWriter output_;
  std::size_t cursor_ = 0;
  std::size_t open_limit_ = kMergeFanInCap;
  std::string refused_path_;
};

}  // namespace

void merge_phase(MergeContext& context) {
  if (context.runs.size() < 2) context.messages.issue_fatal_message(MessageId::kInternalError);
  if (context.parameters.report_level != ReportLevel::kNone) {
    context.compare.count_into(&context.counters.merge_comparisons);
  }
  MergePhase(context).run();
  context.compare.count_into(nullptr);
}

}  // namespace sort
