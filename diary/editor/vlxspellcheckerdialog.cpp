/*
 * Runs a modal question about one word and returns the choice as a number. checkWord() fills the
 * widgets and blocks until the dialog closes; each button but Cancel ends in answer(), which
 * records the code and accepts. Ignoring all and adding also change the checker here, while a
 * replacement is only reported.
 */
#include "diary/editor/vlxspellcheckerdialog.h"

#include "diary/editor/vlxspellchecker.h"
#include "platform/ui/modaldialog.h"
#include "ui_vlxspellcheckerdialog.h"

#include <QSettings>

namespace {

const QString PositionX = QStringLiteral("spellCheckerDialogX");
const QString PositionY = QStringLiteral("spellCheckerDialogY");

} // namespace

VLXSpellCheckerDialog::VLXSpellCheckerDialog(VLXSpellChecker *checker, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::VLXSpellCheckerDialog>())
    , m_checker(checker)
{
    ui->setupUi(this);
    // Selecting a row copies its text into the replacement field, so choosing row 0 in checkWord()
    // offers the first suggestion; without suggestions the field stays empty.
    connect(ui->listWidget, &QListWidget::currentTextChanged, ui->ledtReplaceWith, &QLineEdit::setText);
    connect(ui->btnAdd2Dictionary, &QPushButton::clicked, this, &VLXSpellCheckerDialog::add2Dictionary);
    connect(ui->btnReplaceOnce, &QPushButton::clicked, this, &VLXSpellCheckerDialog::replaceOnce);
    connect(ui->btnReplaceAll, &QPushButton::clicked, this, &VLXSpellCheckerDialog::replaceAll);
    connect(ui->btnIgnoreOnce, &QPushButton::clicked, this, &VLXSpellCheckerDialog::ignoreOnce);
    connect(ui->btnIgnoreAll, &QPushButton::clicked, this, &VLXSpellCheckerDialog::ignoreAll);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

VLXSpellCheckerDialog::~VLXSpellCheckerDialog() = default;

QString VLXSpellCheckerDialog::replacementText() const
{
    return ui->ledtReplaceWith->text();
}

int VLXSpellCheckerDialog::checkWord(const QString &word)
{
    m_word = word;
    // The word goes inside bold markup, so its own angle brackets and ampersands are escaped to
    // show literally.
    ui->lblUnknownWord->setText(tr("<b>%1</b>").arg(word.toHtmlEscaped()));
    ui->ledtReplaceWith->clear();
    ui->listWidget->clear();
    ui->listWidget->addItems(m_checker->suggest(word));
    if (ui->listWidget->count() > 0)
        ui->listWidget->setCurrentRow(0);
    // Reset for each word because reject() leaves it alone: after ReplaceAll (4) for one word,
    // cancelling the next must return 0.
    m_answer = Cancelled;

    QSettings settings;
    move(settings.value(PositionX, 200).toInt(), settings.value(PositionY, 0).toInt());
    platform::ui::ModalDialog::exec(this);
    // Reached after a cancel too, so the position is kept whatever the answer.
    settings.setValue(PositionX, pos().x());
    settings.setValue(PositionY, pos().y());
    return m_answer;
}

void VLXSpellCheckerDialog::answer(Answer code)
{
    m_answer = code;
    accept();
}

void VLXSpellCheckerDialog::ignoreOnce()
{
    answer(IgnoredOnce);
}

void VLXSpellCheckerDialog::ignoreAll()
{
    m_checker->addWord(m_word);
    answer(IgnoredAll);
}

void VLXSpellCheckerDialog::replaceOnce()
{
    answer(ReplaceOnce);
}

void VLXSpellCheckerDialog::replaceAll()
{
    answer(ReplaceAll);
}

void VLXSpellCheckerDialog::add2Dictionary()
{
    m_checker->addToUserDictionary(m_word);
    answer(AddedToDictionary);
}
