#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace tests {

// What a fuzz target of a file format needs around the code it feeds: an isolated environment (tests::TestEnvironment),
// a QApplication on the offscreen platform, boxes and dialogs answered at once as if by Escape (the escape button,
// else No, Cancel or OK; a cancelled file dialog; a rejected dialog), and each input written as a file, which the
// target opens as a person would.
class FuzzInput
{
public:
    // Made on the first input and kept for the process.
    static FuzzInput &instance();

    // Writes the input as the file `name` of a private folder; its path.
    QString write(const QString &name, const std::uint8_t *data, std::size_t size) const;
    QString folder() const;

private:
    FuzzInput();
};

} // namespace tests
