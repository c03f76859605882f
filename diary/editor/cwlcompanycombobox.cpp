#include "diary/editor/cwlcompanycombobox.h"

#include "diary/editor/vlxtableview.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMouseEvent>

CWlCompanyComboBox::CWlCompanyComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void CWlCompanyComboBox::setDocument(VLXDocument *document)
{
    m_document = document;
}

VLXDocument *CWlCompanyComboBox::document() const
{
    return m_document;
}

void CWlCompanyComboBox::setColumnKind(int kind)
{
    m_columnKind = kind;
}

int CWlCompanyComboBox::columnKind() const
{
    return m_columnKind;
}

void CWlCompanyComboBox::showEvent(QShowEvent *event)
{
    QComboBox::showEvent(event);
    // Opened by keys, the list waits for Alt+Down or F4, so that Tab passes the cell and chooses nothing.
    const QWidget *viewport = parentWidget();
    const auto *table = viewport ? qobject_cast<const VLXTableView *>(viewport->parentWidget()) : nullptr;
    if (!table || !table->isOpeningByPointer())
        return;
    // A press inside the box opens its list, which then takes the release of the click that opened the cell.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
}

void CWlCompanyComboBox::hidePopup()
{
    // An entry taken from the open list is chosen: activated() follows the closing at once. A list closed without
    // a choice leaves no mark behind.
    m_choosingFromList = view()->isVisible();
    QComboBox::hidePopup();
    QMetaObject::invokeMethod(this, [this] { m_choosingFromList = false; }, Qt::QueuedConnection);
}
