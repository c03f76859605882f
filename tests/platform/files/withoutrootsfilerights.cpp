/*
 * Switches off the two capabilities by which root passes over permission bits, and switches them
 * on again in the destructor if the constructor did so. Only the effective set of the calling
 * thread changes; the permitted set is kept, and this is what allows the way back.
 */
#include "tests/platform/files/withoutrootsfilerights.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace tests {

namespace {

bool passOverPermissions(bool pass)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const std::uint32_t rights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // Raising is limited to permitted rights, because capset refuses an effective right outside
    // that set. Both capability numbers are below 32, so their bits lie in data[0]; data[1] goes
    // back as it was read.
    data[0].effective = pass ? data[0].effective | (data[0].permitted & rights) : data[0].effective & ~rights;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

WithoutRootsFileRights::WithoutRootsFileRights()
{
    // For other users m_active stays false, so the destructor changes nothing.
    m_active = ::geteuid() == 0 && passOverPermissions(false);
}

WithoutRootsFileRights::~WithoutRootsFileRights()
{
    if (m_active)
        passOverPermissions(true);
}

bool WithoutRootsFileRights::isEffective() const
{
    return m_active || ::geteuid() != 0;
}

} // namespace tests
