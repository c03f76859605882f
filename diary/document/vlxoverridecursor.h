#pragma once

// Shows an override cursor for the lifetime of the object; always pushes and always removes one.
class VLXOverrideCursor
{
public:
    explicit VLXOverrideCursor(int shape);
    ~VLXOverrideCursor();
    VLXOverrideCursor(const VLXOverrideCursor &) = delete;
    VLXOverrideCursor &operator=(const VLXOverrideCursor &) = delete;
};
