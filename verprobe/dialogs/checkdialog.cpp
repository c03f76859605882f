/*
 * Builds a fixed-size dialog piece by piece from dialog units. The constructor derives the pixel
 * size of a unit from the font, and the add functions place their controls through toPixels with
 * it, so a later font change would not move them. Buttons end the modal run through done() with
 * their own id, and Escape is turned into a click on a chosen button. The checkbox state stays
 * readable after the run.
 */
#include "verprobe/dialogs/checkdialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

namespace verprobe {

namespace {

int scaled(int units, int pixelsPerBase, int unitsPerBase)
{
    // Adding half the divisor rounds to the nearest pixel for values from zero up: 7 units at 6
    // pixels per 4 units give (42 + 2) / 4 = 11, where plain division gives 10.
    return (units * pixelsPerBase + unitsPerBase / 2) / unitsPerBase;
}

} // namespace

CheckDialog::CheckDialog(int id, const QString &fontFamily, const QSize &sizeInUnits)
{
    setObjectName(QString::number(id));
    setWindowTitle(QStringLiteral("Ostrana Update"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // Must come before the metrics below, which measure this font.
    setFont(QFont(fontFamily, 8));
    // Windows takes the average width of the alphabet, rounded, and the font height as its base units.
    const QFontMetrics metrics(font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters divided by 26 give twice the average width; adding 1 and halving rounds it. A
    // total of 338 pixels gives 13, then 14 / 2 = 7.
    m_unitWidth = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    m_unitHeight = metrics.height();
    setFixedSize(toPixels(QRect(QPoint(0, 0), sizeInUnits)).size());
}

QRect CheckDialog::toPixels(const QRect &units) const
{
    return QRect(scaled(units.x(), m_unitWidth, 4), scaled(units.y(), m_unitHeight, 8),
                 scaled(units.width(), m_unitWidth, 4), scaled(units.height(), m_unitHeight, 8));
}

QLabel *CheckDialog::addLabel(const QString &text, const QRect &units)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(toPixels(units));
    return label;
}

QTextEdit *CheckDialog::addEdit(int id, const QRect &units, EditOptions options, const QString &text)
{
    auto *edit = new QTextEdit(this);
    edit->setObjectName(QString::number(id));
    edit->setReadOnly(true);
    edit->setAcceptRichText(false);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(options & NoWrap ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    if (!(options & Bordered))
        edit->setFrameShape(QFrame::NoFrame);
    // Read-only edits sit on the dialog's own colour.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    QTextOption layout = edit->document()->defaultTextOption();
    layout.setAlignment(options & Centred ? Qt::AlignHCenter : Qt::AlignLeft);
    edit->document()->setDefaultTextOption(layout);
    // replace() changes its string in place, so it works on a copy of the constant text.
    edit->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    edit->setGeometry(toPixels(units));
    return edit;
}

QCheckBox *CheckDialog::addDontShowAgainBox(const QRect &units, Language language, bool shown)
{
    m_dontShowAgain = new QCheckBox(DontShowAgainText(language), this);
    m_dontShowAgain->setObjectName(QStringLiteral("1001"));
    m_dontShowAgain->setGeometry(toPixels(units));
    m_dontShowAgain->setHidden(!shown);
    return m_dontShowAgain;
}

QPushButton *CheckDialog::addButton(int id, const QString &text, const QRect &units, bool isDefault)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QString::number(id));
    // Otherwise a focused button would take Enter for itself; now Enter goes to the default button
    // even when another has the focus.
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    button->setGeometry(toPixels(units));
    if (isDefault)
        button->setFocus();
    connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
    return button;
}

bool CheckDialog::dontShowAgain() const
{
    // isHidden() tells only whether the box itself was hidden. isVisible() would be false for
    // every box once the dialog has closed, which is when callers ask.
    return m_dontShowAgain && !m_dontShowAgain->isHidden() && m_dontShowAgain->isChecked();
}

void CheckDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Escape and return 0, like the close box. Clicking the button returns
    // its id instead.
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (m_escapeButton)
        m_escapeButton->click();
    event->accept();
}

} // namespace verprobe
