#pragma once

namespace tests {

// Gives up, while it lives, the rights by which root passes over file permissions (in this thread), so that a
// folder without write permission refuses root as it refuses a user.
class WithoutRootsFileRights
{
public:
    WithoutRootsFileRights();
    ~WithoutRootsFileRights();
    WithoutRootsFileRights(const WithoutRootsFileRights &) = delete;
    WithoutRootsFileRights &operator=(const WithoutRootsFileRights &) = delete;

    // False for root when the rights could not be given up.
    bool isEffective() const;

private:
    bool m_active = false;
};

} // namespace tests
