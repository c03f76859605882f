#pragma once

// The program's help pages on the maker's web server, opened in the browser.
class HelpPages
{
public:
    static constexpr const char *host = "https://www.ostrana.example";
    static constexpr const char *feePage = "/hilfe/hoai2-hilfe.html";
    static constexpr const char *costPage = "/hilfe/baukosten-hilfe.html";
    static constexpr const char *yieldPage = "/hilfe/baukosten-hilfe.html#su";

    // Opens a page of the host; the result is not looked at.
    static void Open(const char *path);
};
