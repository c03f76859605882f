#pragma once

#include "diary/scriptprint/print/adapter/printadapter.h"
#include "diary/scriptprint/print/backend/backendinterface.h"

#include <QHash>
#include <QSet>
#include <QSize>
#include <QStringList>

// Adapter and backend in one, with fixed metrics: every character is 100 device units wide, a line of a
// registered font 500 high. Every call is logged as a line of text; failures are switched on by the test.
class FakeBackend : public print::adapter::PrintAdapter, public print::backend::BackendInterface
{
public:
    static constexpr int charWidth = 100;
    static constexpr int lineAdvance = 500;

    explicit FakeBackend(print::helper::Unit deviceUnit = print::helper::UNIT_HIMETRIC);

    print::backend::BackendInterface &backend() override { return *this; }

    bool begin(print::PrintManager &manager) override;
    bool end(print::PrintManager &manager) override;
    bool beginPass(print::PrintManager &manager) override;
    bool endPass(print::PrintManager &manager) override;
    print::helper::Unit deviceUnit(print::PrintManager &manager) override;
    bool pageSize(print::PrintManager &manager, print::helper::Scale &width, print::helper::Scale &height) override;
    bool registerFont(print::PrintManager &manager, const print::helper::Font &font) override;
    bool fitText(print::PrintManager &manager, const print::output::common::TextItem &item, const QString &text,
                 const print::helper::Scale &width, int &count) override;
    bool textWidth(print::PrintManager &manager, const print::output::common::TextItem &item, const QString &text,
                   print::helper::Scale &width) override;
    bool lineHeight(print::PrintManager &manager, const print::output::common::TextItem &item,
                    print::helper::Scale &height) override;
    bool drawText(print::PrintManager &manager, const print::output::fixed::FixedTextItem &item) override;
    bool imageSize(print::PrintManager &manager, const print::output::common::ImageItem &item,
                   print::helper::Scale &width, print::helper::Scale &height) override;
    bool drawImage(print::PrintManager &manager, const print::output::fixed::FixedImageItem &item) override;
    bool drawLine(print::PrintManager &manager, const print::output::fixed::FixedLineItem &item) override;
    void reserved(print::PrintManager &manager, int value) override;

    // What was called, in order: "begin", "registerFont <name> <family>", "drawText <content>", ...
    QStringList calls;
    // The calls from the last "beginPass" on, without it.
    QStringList lastPass() const;

    QSet<QString> refusedFonts;
    bool failBeginPass = false;
    bool failPageSize = false;
    bool failEndPass = false;
    // Natural sizes of the image files the fake can "load".
    QHash<QString, QSize> images;

private:
    bool knows(const QString &font) const { return m_fonts.contains(font); }

    print::helper::Unit m_deviceUnit;
    QSet<QString> m_fonts;
};
