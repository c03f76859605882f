#include "diary/editor/cwlcompanycombobox.h"

#include <QCoreApplication>
#include <QDebug>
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
    qDebug() << "Combo offen";
    // A press inside the box opens its list.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
}
