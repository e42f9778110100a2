/*
 * Replaces whole files by way of a draft: the text goes to the name with ".tmp" added, and commit
 * renames that over the target once it is complete. The first failure turns good_ false for good,
 * so later writes do nothing, while error_ keeps the first error number for failure to report.
 * restartFile and appendToFile work on the named file itself, without a draft.
 */
#include "core/base/output_file.h"

#include "core/base/fatal_error.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace juvor {
namespace {

int openForWriting(const std::string& name, int mode)
{
    constexpr mode_t kReadAndWriteForAll = 0666;
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, kReadAndWriteForAll);
}

bool writeAll(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        // A write may take only part of the text or be interrupted by a signal; the loop then goes
        // on with the rest.
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written > 0)
            text.remove_prefix(written);
        else if (written == 0) {
            errno = ENOSPC; // nothing taken: as good as a full disk
            return false;
        } else if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

// The base is built before the members, so reason is still intact when format reads it.
WriteError::WriteError(Exit code, std::string_view text, std::string file, std::string reason)
    : FatalError(code, format("%s: %s", trimmed(text), reason)), file_(std::move(file)),
      reason_(std::move(reason))
{
}

OutputFile::OutputFile(std::string name)
    : name_(std::move(name)), draftName_(name_ + ".tmp"), descriptor_(openForWriting(draftName_, O_TRUNC)),
      good_(descriptor_ >= 0), error_(good_ ? 0 : errno)
{
}

OutputFile::~OutputFile()
{
    // A descriptor that is still open means that commit never got as far as closing it, so the
    // draft is abandoned.
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        ::unlink(draftName_.c_str());
    }
}

void OutputFile::write(std::string_view text)
{
    // Pending text goes out first, which keeps the text in the order in which it was given.
    flush();
    good_ = good_ && check(writeAll(descriptor_, text));
}

void OutputFile::flush()
{
    good_ = good_ && check(writeAll(descriptor_, pending_));
    pending_.clear();
}

bool OutputFile::check(bool succeeded)
{
    if (!succeeded && error_ == 0)
        error_ = errno;
    return succeeded;
}

bool OutputFile::commit()
{
    flush();
    if (!good_)
        return false;
    // Synced first: a rename that reached the disk before the text would leave an empty file after a power
    // cut.
    const int descriptor = std::exchange(descriptor_, -1);
    const bool synced = check(::fsync(descriptor) == 0);
    // The descriptor is closed even after a failed sync, but the draft is renamed only if both
    // succeeded.
    good_ = check(::close(descriptor) == 0) && synced &&
            check(std::rename(draftName_.c_str(), name_.c_str()) == 0);
    if (!good_)
        ::unlink(draftName_.c_str());
    return good_;
}

WriteError OutputFile::failure(std::string_view message, Exit code) const
{
    return {code, message, name_, std::generic_category().message(error_)};
}

void OutputFile::commitOrFail(std::string_view message)
{
    if (!commit())
        throw failure(message);
}

bool writeFile(const std::string& name, std::string_view text)
{
    OutputFile file(name);
    file.write(text);
    return file.commit();
}

bool restartFile(const std::string& name)
{
    const int descriptor = openForWriting(name, O_TRUNC);
    return descriptor >= 0 && ::close(descriptor) == 0;
}

bool appendToFile(const std::string& name, std::string_view text)
{
    const int descriptor = openForWriting(name, O_APPEND);
    if (descriptor < 0)
        return false;
    // Remembered so that a write that fails halfway can be undone: with 30 of 100 characters added
    // to a file of 500, it is cut back to 500.
    const off_t formerSize = ::lseek(descriptor, 0, SEEK_END);
    const bool written = writeAll(descriptor, text);
    if (!written)
        std::ignore = ::ftruncate(descriptor, formerSize);
    return ::close(descriptor) == 0 && written;
}

} // namespace juvor
