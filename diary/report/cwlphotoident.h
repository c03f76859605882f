#pragma once

// One photo of a daily report with the stored size of its picture; square and unsized photos count as landscape.
class CWlPhotoIdent
{
public:
    int id = 0;
    int type = 0;
    int width = 0;
    int height = 0;

    bool isLandscape() const { return width >= height; }
};
