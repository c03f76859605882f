#pragma once

#include <QPixmap>

#include <functional>

// The desktop icons of a program, drawn from its own picture: <folder>/<size>x<size>/apps/<name>.png of the
// icon theme for each size the command line names after the folder and the name.
class ProgramIcons
{
public:
    static int write(int argc, char **argv, const std::function<QPixmap(int size)> &picture);
};
