#include "plugin/DocumentFile.h"

#include "plugin/DocumentLimit.h"
#include "plugin/StrictXmlReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

namespace
{
// Closes the descriptor however the read ends.
struct Descriptor
{
    explicit Descriptor (int d) : fd (d) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
    Descriptor (const Descriptor&) = delete;
    Descriptor& operator= (const Descriptor&) = delete;

    int fd;
};

// At most `most` bytes of an open file; nothing when reading fails.
std::optional<std::string> readUpTo (int fd, std::size_t most)
{
    std::string bytes;
    char buffer[64 * 1024];
    while (bytes.size() < most)
    {
        const auto n = ::read (fd, buffer, std::min (sizeof (buffer), most - bytes.size()));
        if (n == 0)
            return bytes;
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        bytes.append (buffer, (std::size_t) n);
    }
    return bytes;
}
} // namespace

DocumentFile DocumentFile::read (const juce::File& file, const DocumentLimit& limit)
{
    if (file == juce::File())
        return {};
    const auto fullPath = file.getFullPathName();
    const auto* path = fullPath.toRawUTF8();
    struct stat info;
    if (::stat (path, &info) != 0)
        return { errno == ENOENT || errno == ENOTDIR ? Outcome::missing : Outcome::refused, nullptr };
    // Checked before opening, as opening some devices does something, and again on what
    // was opened, which may have been swapped in since: a pipe opened without O_NONBLOCK
    // would wait for a writer for ever.
    if (! S_ISREG (info.st_mode))
        return { Outcome::notRegular, nullptr };
    const Descriptor opened (::open (path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened.fd < 0)
        return { Outcome::refused, nullptr };
    if (::fstat (opened.fd, &info) != 0 || ! S_ISREG (info.st_mode))
        return { Outcome::notRegular, nullptr };

    // One byte past the limit is enough to refuse, however large the file has grown.
    const auto bytes = readUpTo (opened.fd, limit.bytes + 1);
    auto document = bytes.has_value() ? StrictXmlReader::read (*bytes, limit) : nullptr;
    if (document == nullptr)
        return { Outcome::refused, nullptr };
    return { Outcome::admitted, std::move (document) };
}
