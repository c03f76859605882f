/*
 * Shows picture files as pages in a scroll area and removes the files at the end. m_current holds
 * the paging state: next and previous move it, and showPage loads the file at that index, scales
 * it and updates the page label. Opening and resizing the dialog also go through showPage, so the
 * picture follows the available width.
 */
#include "diary/printing/cwlprintpreview.h"

#include "diary/document/helpers.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// The label starts with zeros and keeps them for an empty list, because showPage then returns
// before it sets the text.
CWlPrintPreview::CWlPrintPreview(QWidget *parent, const QStringList &files)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , m_pages(files)
    , m_scrollArea(new QScrollArea)
    , m_pageLabel(new QLabel(tr("Seite %1/%2").arg(0).arg(0)))
    , m_leftButton(new QPushButton)
    , m_rightButton(new QPushButton)
    , m_okButton(new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-ok.png")), tr("OK")))
{
    setWindowTitle(tr("Druck-Ansicht"));
    m_scrollArea->setObjectName(QStringLiteral("pageArea"));
    m_scrollArea->setBackgroundRole(QPalette::Dark);
    m_scrollArea->setAlignment(Qt::AlignCenter);

    m_pageLabel->setObjectName(QStringLiteral("pageNumber"));
    QFont bold = m_pageLabel->font();
    bold.setBold(true);
    m_pageLabel->setFont(bold);

    m_leftButton->setIcon(QIcon(QStringLiteral(":VLXMainWindow/Resources/icon-navigation-vor.png")));
    m_rightButton->setIcon(QIcon(QStringLiteral(":VLXMainWindow/Resources/icon-navigation-zurueck.png")));
    // Both buttons take the size of one icon plus 4 pixels each way, so a 16 by 16 icon gives 20
    // by 20.
    const QSize buttonSize = m_rightButton->iconSize() + QSize(4, 4);
    for (QPushButton *button : {m_leftButton, m_rightButton}) {
        button->setFlat(true);
        button->setFixedSize(buttonSize);
    }

    auto *navigation = new QHBoxLayout;
    navigation->setContentsMargins(0, 0, 0, 0);
    navigation->setSpacing(2);
    navigation->addWidget(m_leftButton);
    navigation->addWidget(m_pageLabel);
    navigation->addWidget(m_rightButton);
    navigation->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(navigation);
    layout->addWidget(m_scrollArea);
    layout->addLayout(buttons);

    connect(m_rightButton, &QPushButton::clicked, this, &CWlPrintPreview::next);
    connect(m_leftButton, &QPushButton::clicked, this, &CWlPrintPreview::previous);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
}

CWlPrintPreview::~CWlPrintPreview()
{
    // The files must last as long as the dialog, since showPage reads them again each time. A file
    // that is already gone only makes remove() return false.
    for (const QString &page : qAsConst(m_pages))
        QFile::remove(page);
}

void CWlPrintPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placed over its window as it opens.
    resizeToDesktop(this, 70, 70, false);
    // The first page is loaded here and not in the constructor, since its scaling depends on the
    // width of the laid out scroll area.
    showPage(m_current);
}

void CWlPrintPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Scaling starts again from the file, so repeated resizing does not blur the picture further.
    showPage(m_current);
}

void CWlPrintPreview::showPage(int index)
{
    // Also covers the empty list, where m_current is 0 and so is the size.
    if (index < 0 || index >= m_pages.size())
        return;
    freezeWidget(this);
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap(m_pages.at(index)).scaledToWidth(m_scrollArea->width() - 32, Qt::SmoothTransformation));
    // The scroll area takes ownership of the new label and deletes the one it held before.
    m_scrollArea->setWidget(picture);
    m_pageLabel->setText(tr("Seite %1/%2").arg(index + 1).arg(m_pages.size()));
    unfreezeWidget(this);
}

void CWlPrintPreview::next()
{
    // Without pages the modulo below would divide by zero.
    if (m_pages.isEmpty())
        return;
    m_current = (m_current + 1) % m_pages.size();
    showPage(m_current);
}

void CWlPrintPreview::previous()
{
    if (m_pages.isEmpty())
        return;
    // Adding the size less one keeps the left operand from going negative: with 5 pages, page 0
    // leads to (0 + 4) % 5 = 4, the last one.
    m_current = (m_current + m_pages.size() - 1) % m_pages.size();
    showPage(m_current);
}
