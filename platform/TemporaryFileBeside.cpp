#include "TemporaryFileBeside.h"

#include <cerrno>
#include <fcntl.h>
#include <random>

#include "PathJoin.h"

namespace platform
{
namespace
{
/** Eight random letters and digits: names made at once by other threads or processes differ. */
std::string randomSuffix()
{
    static constexpr char characters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator (std::random_device {}());
    std::uniform_int_distribution<int> pick (0, static_cast<int> (sizeof (characters)) - 2);

    std::string suffix (8, ' ');
    for (auto& c : suffix)
        c = characters[pick (generator)];
    return suffix;
}
} // namespace

TemporaryFileBeside createTemporaryFileBeside (const std::string& target, mode_t mode)
{
    const auto folder = folderOf (target);

    // A name taken by another writer is passed over; anything else means no file can be made.
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt)
    {
        auto path = appendPath (folder, ".tmp-" + randomSuffix());
        FileDescriptor file (::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));

        if (file.isOpen())
            return { std::move (file), std::move (path) };

        error = errno;
    }

    return { FileDescriptor (-1), {}, error };
}
} // namespace platform
