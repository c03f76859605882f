/*
 * Lets the user keep mail address lists with a project, pick one, and send a report as a PDF
 * attachment through Simple MAPI. Opening a document leaves its lists and mail texts unread until
 * the dialog is shown, when bindDocument() fills the tables. Selecting a list stores its id in
 * m_currentAddressListId, which import, adding entries and sending rely on; -1 means none. Edits
 * end in accept(), which submits the address models and mail texts, or in reject(), which reverts
 * them. Sending checks the recipients, accepts the dialog and then hands the mail over.
 */
#include "diary/sync/vlxmaildialog.h"

#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/report/cwlprintoutreport.h"
#include "diary/widgets/lineeditwidth.h"
#include "diary/widgets/newrowrefusalbox.h"
#include "platform/mapi/mapi.h"
#include "platform/mapi/mapilibrary.h"
#include "platform/ui/messagebox.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>

#include <vector>

using platform::ui::MessageBox;
namespace mapi = platform::mapi;

namespace {

// Field names shared by the company models and the address list items, so the import can compare
// and copy field by field under the same name.
const char *const ItemTexts[] = {"type", "lastname", "company", "email"};

// Recipients split by their "bcc" flag, because a mail needs at least one direct recipient while
// the number of blind ones is free.
struct RecipientCount {
    int direct = 0;
    int blind = 0;
};

bool isActive(VLXSqlTableModel *items, int row)
{
    return items->value(row, QStringLiteral("active")).toBool();
}

QString emailOf(VLXSqlTableModel *items, int row)
{
    return items->value(row, QStringLiteral("email")).toString();
}

// Only an address goes to the mail program: the lists come with project files others made.
bool isRecipient(VLXSqlTableModel *items, int row)
{
    // Both conditions decide who gets the mail. The warning, the count and the two passes in
    // sendMail() use this same test, so they agree on the rows.
    return isActive(items, row) && mapi::isMailAddress(emailOf(items, row));
}

// The active entries with an e-mail text that is no address.
QStringList unusableAddresses(VLXSqlTableModel *items)
{
    QStringList addresses;
    const int rows = rowCountFetched(items);
    for (int row = 0; row < rows; ++row) {
        // An active entry without an e-mail text is passed over silently: it is no recipient, but
        // there is no wrong text to show the user either.
        if (isActive(items, row) && !emailOf(items, row).isEmpty() && !isRecipient(items, row))
            addresses << emailOf(items, row);
    }
    return addresses;
}

// Counts the rows sendMail() will address. Three active entries with usable addresses, one of them
// flagged "bcc", give direct 2 and blind 1; inactive rows count for neither.
RecipientCount countRecipients(VLXSqlTableModel *items)
{
    RecipientCount count;
    const int rows = rowCountFetched(items);
    for (int row = 0; row < rows; ++row) {
        if (!isRecipient(items, row))
            continue;
        if (items->value(row, QStringLiteral("bcc")).toBool())
            ++count.blind;
        else
            ++count.direct;
    }
    return count;
}

// The first non-empty field wins, in the order last name, company, type. An entry without a last
// name but with a company is shown under the company; with none of the three, a fixed word stands
// in, so the recipient's name is not empty.
QString displayName(VLXSqlTableModel *items, int row)
{
    for (const char *field : {"lastname", "company", "type"}) {
        const QString name = items->value(row, QLatin1String(field)).toString();
        if (!name.isEmpty())
            return name;
    }
    return VLXMailDialog::tr("Unbekannt");
}

} // namespace

VLXMailDialog::VLXMailDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    ui.setupUi(this);
    // The default subject shows whole.
    ui.lineEditMailSubject->setMinimumWidth(lineEditWidthFor(ui.lineEditMailSubject, defaultSubject()));
    // Stays disabled until slotDocumentOpened(), since the lists and texts belong to a document.
    setEnabled(false);
    ui.tableViewAddresslist->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                             | QAbstractItemView::EditKeyPressed
                                             | QAbstractItemView::AnyKeyPressed);
    ui.tableViewAddresslist->setDeleteOnButton(false);
    ui.tableViewAddresslistItem->setDeleteOnButton(true);
    // Saving and discarding hang on the dialog's result, not on the buttons. Whatever calls
    // accept() submits, including the send button, and Escape reverts because QDialog turns it
    // into reject().
    connect(this, &QDialog::accepted, this, &VLXMailDialog::actionSubmit);
    connect(this, &QDialog::rejected, this, &VLXMailDialog::actionRevert);
}

// Sets the report the next sendMail() prints and names in the mail. The id is not checked here;
// sendMail() looks up its row and fails if there is none.
void VLXMailDialog::setEntryId(int entryId)
{
    m_entryId = entryId;
}

// The placeholders stay in the text the user sees and stores. They are filled in at sending, so
// one stored subject serves different reports.
QString VLXMailDialog::defaultSubject()
{
    return tr("$Projektname, Bautagesbericht $Nummer vom $Datum");
}

QString VLXMailDialog::defaultBody()
{
    return tr("Sehr geehrte Damen und Herren,\n\nmit anliegender PDF-Datei erhalten Sie den Bautagesbericht $Nummer "
              "vom $Datum zur Kenntnisnahme und ggf. Erledigung der dort festgehaltenen Aufgaben.\n\n"
              "Mit freundlichen Grüßen\n\nDie Bauleitung");
}

// Scans the text once from left to right and copies what is no placeholder. Inserted values are
// not scanned again, so a project named "$Datum" keeps that name. With "$Nummer" standing for 7,
// "Bericht $Nummer vom" becomes "Bericht 7 vom".
QString VLXMailDialog::replacePlaceholders(const QString &text, const QVector<QPair<QString, QString>> &values)
{
    QString filled;
    int position = 0;
    while (position < text.size()) {
        const QPair<QString, QString> *match = nullptr;
        for (const auto &value : values) {
            // An empty key would match everywhere without moving position, and the loop would not
            // end. Among several matches the longest wins: with keys "$Nr" and "$Nr2", the text
            // "$Nr2" takes the second, whatever their order in values.
            if (!value.first.isEmpty() && text.midRef(position).startsWith(value.first)
                && (!match || value.first.size() > match->first.size()))
                match = &value;
        }
        if (match) {
            filled += match->second;
            position += match->first.size();
        } else {
            filled += text.at(position++);
        }
    }
    return filled;
}

void VLXMailDialog::slotDocumentOpened(VLXDocument *document)
{
    m_document = document;
    m_bound = false;
    setEnabled(true);
    // A dialog already on screen gets no further show event, so it has to bind here. A hidden one
    // waits for showEvent().
    if (isVisible())
        bindDocument();
}

void VLXMailDialog::showEvent(QShowEvent *event)
{
    // The document's lists and templates are read when the dialog is first shown for it.
    bindDocument();
    QDialog::showEvent(event);
}

void VLXMailDialog::bindDocument()
{
    // Makes repeated shows harmless: once bound, the dialog keeps the view and texts as the last
    // accept or reject left them, until another document opens.
    if (!m_document || m_bound)
        return;
    m_bound = true;
    ui.tableViewAddresslist->setModel(m_document->modelAddressList());
    ui.tableViewAddresslist->setFieldHidden(QStringLiteral("id"), true);
    ui.tableViewAddresslist->setColumnSize(QStringLiteral("name"), 2, 100);
    ui.tableViewAddresslist->adjustColumnWidths();
    clearCurrentList();
    // Also fills the subject and body from the project, so binding needs no loading code of its
    // own.
    actionRevert();
}

// Both tables let go of the document's models, and with m_document null the slots return early.
// Clearing m_bound makes the next document bind afresh.
void VLXMailDialog::slotDocumentClosed(VLXDocument *)
{
    m_document = nullptr;
    m_bound = false;
    m_currentAddressListId = -1;
    setEnabled(false);
    ui.tableViewAddresslist->setModel(nullptr);
    ui.tableViewAddresslistItem->setModel(nullptr);
    ui.lineEditMailSubject->clear();
    ui.textEditMailContent->clear();
}

// Returns to the state without a chosen list. The id and the widgets change together, so the item
// table and the import button are usable only while an id is set.
void VLXMailDialog::clearCurrentList()
{
    m_currentAddressListId = -1;
    ui.tableViewAddresslistItem->setModel(nullptr);
    ui.tableViewAddresslistItem->setEnabled(false);
    ui.pushButtonImportCompanies->setEnabled(false);
}

// Collects the item model of each list, then the model of the lists itself, which therefore is
// submitted or reverted last. Needs an open document; both callers check that first. The ids are
// read before the callers change a model, so a revert does not alter which models are visited.
QVector<VLXSqlTableModel *> VLXMailDialog::addressModels() const
{
    VLXSqlTableModel *lists = m_document->modelAddressList();
    QVector<VLXSqlTableModel *> models;
    const int rows = rowCountFetched(lists);
    for (int row = 0; row < rows; ++row)
        models << m_document->modelAddressListItem(lists->value(row, QStringLiteral("id")).toInt());
    return models << lists;
}

void VLXMailDialog::actionRevert()
{
    clearCurrentList();
    if (!m_document)
        return;
    for (VLXSqlTableModel *model : addressModels())
        model->revertAll();

    VLXSqlTableModel *project = m_document->modelVlx();
    const QString subject = project->valueById(1, QStringLiteral("email_subject")).toString();
    const QString body = project->valueById(1, QStringLiteral("email_body")).toString();
    // The defaults appear only when both stored texts are empty. With a stored subject and an
    // empty body, the body is shown empty, as the user left it.
    if (subject.isEmpty() && body.isEmpty()) {
        revertMailContent();
    } else {
        ui.lineEditMailSubject->setText(subject);
        ui.textEditMailContent->setText(body);
    }
}

// Runs on each accept(), before sendMail() when the mail is sent. It drops the chosen list but
// leaves the subject and body in their widgets, where sendMail() reads them.
void VLXMailDialog::actionSubmit()
{
    clearCurrentList();
    if (!m_document)
        return;
    for (VLXSqlTableModel *model : addressModels())
        model->submitAllLogged();

    VLXSqlTableModel *project = m_document->modelVlx();
    project->setValueById(1, QStringLiteral("email_subject"), ui.lineEditMailSubject->text());
    project->setValueById(1, QStringLiteral("email_body"), ui.textEditMailContent->toPlainText());
    project->submitAllLogged();
}

void VLXMailDialog::revertMailContent()
{
    ui.lineEditMailSubject->setText(defaultSubject());
    ui.textEditMailContent->setPlainText(defaultBody());
}

// Appends the companies of both company models to the chosen list, skipping those whose four texts
// already stand together in one entry. A company that differs in just one field, such as the
// e-mail, is added as a further entry.
void VLXMailDialog::on_pushButtonImportCompanies_clicked()
{
    if (!m_document || m_currentAddressListId < 0)
        return;
    VLXSqlTableModel *items = m_document->modelAddressListItem(m_currentAddressListId);
    for (VLXSqlTableModel *companies : {m_document->modelCompany1(), m_document->modelCompany2()}) {
        const int companyRows = rowCountFetched(companies);
        for (int companyRow = 0; companyRow < companyRows; ++companyRow) {
            QStringList texts;
            for (const char *field : ItemTexts)
                texts << companies->value(companyRow, QLatin1String(field)).toString();
            bool known = false;
            // Counted anew for each company, so entries appended in this run are compared too: two
            // identical companies yield one entry.
            const int itemRows = rowCountFetched(items);
            for (int itemRow = 0; itemRow < itemRows && !known; ++itemRow) {
                // Assumes a match for this row until a field differs, which also ends the inner
                // loop. With no rows at all, known stays false and the company is added.
                known = true;
                for (int i = 0; i < texts.size() && known; ++i)
                    known = items->value(itemRow, QLatin1String(ItemTexts[i])).toString() == texts.at(i);
            }
            if (known)
                continue;
            const int row = m_document->appendAddressListItem(m_currentAddressListId);
            // A refused row ends the whole import after one message; the entries appended before
            // it remain.
            if (row < 0) {
                NewRowRefusalBox::show(this, m_document);
                return;
            }
            for (int i = 0; i < texts.size(); ++i)
                items->setValue(row, QLatin1String(ItemTexts[i]), texts.at(i));
            items->setValue(row, QStringLiteral("active"), true);
        }
    }
}

void VLXMailDialog::on_tableViewAddresslist_clicked(const QModelIndex &index)
{
    if (!m_document || !index.isValid())
        return;
    // The view shows the list model directly, without a sort model between them, so the view's row
    // is also the model's row.
    m_currentAddressListId = m_document->modelAddressList()->value(index.row(), QStringLiteral("id")).toInt();
    VLXAdressTableView *items = ui.tableViewAddresslistItem;
    items->setModel(m_document->modelAddressListItem(m_currentAddressListId));
    items->setFieldHidden(QStringLiteral("id"), true);
    items->setFieldHidden(QStringLiteral("addresslist_id"), true);
    items->setColumnSize(QStringLiteral("active"), 1, 0);
    items->setColumnSize(QStringLiteral("bcc"), 0, 30);
    for (const char *field : ItemTexts)
        items->setColumnSize(QLatin1String(field), 2, 25);
    items->setSortingEnabled(false);
    items->adjustColumnWidths();
    items->setEnabled(true);
    ui.pushButtonImportCompanies->setEnabled(true);
}

void VLXMailDialog::on_tableViewAddresslist_signalButtonAddClicked()
{
    if (!m_document)
        return;
    const int row = m_document->appendAddressList();
    if (row < 0) {
        NewRowRefusalBox::show(this, m_document);
        return;
    }
    const QModelIndex name = m_document->modelAddressList()->indexOf(row, QStringLiteral("name"));
    ui.tableViewAddresslist->selectionModel()->select(name, QItemSelectionModel::ClearAndSelect);
    // Selecting in code does not raise the clicked signal, so the slot is called directly. It also
    // sets m_currentAddressListId, which the import below needs.
    on_tableViewAddresslist_clicked(name);
    if (MessageBox::question(this, tr("Adressliste hinzugefügt"),
                             tr("Soll die neue Adressliste mit Firmeneinträgen vorausgefüllt werden?"),
                             QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::No)
        on_pushButtonImportCompanies_clicked();
}

void VLXMailDialog::on_tableViewAddresslist_signalButtonDeleteClicked()
{
    if (!m_document)
        return;
    const QModelIndexList selected = ui.tableViewAddresslist->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // The box takes the focus, so an open cell editor of the lists commits and closes meanwhile; the row is held
    // across it.
    const QPersistentModelIndex list = selected.first();
    if (MessageBox::question(this, tr("Eintrag entfernen"), tr("Soll der gewählte Eintrag tatsächlich entfernt werden?"),
                             QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::No
        || !list.isValid())
        return;
    VLXSqlTableModel *lists = m_document->modelAddressList();
    const int listRow = list.row();
    // The id has to be read while the list's row still exists, as it leads to the item model. The
    // entries go first, then the list.
    VLXSqlTableModel *items = m_document->modelAddressListItem(lists->value(listRow, QStringLiteral("id")).toInt());
    items->removeRows(0, rowCountFetched(items));
    lists->removeRows(listRow, 1);
    // Done whichever list was removed, so the item table cannot go on showing entries of a deleted
    // one.
    clearCurrentList();
}

void VLXMailDialog::on_tableViewAddresslistItem_signalButtonAddClicked()
{
    // The conditions run in order, so a row is requested only with a document and a chosen list.
    // The box appears just for a refused row, not for a missing choice.
    if (m_document && m_currentAddressListId >= 0 && m_document->appendAddressListItem(m_currentAddressListId) < 0)
        NewRowRefusalBox::show(this, m_document);
}

void VLXMailDialog::on_pushButtonRevertMailContent_clicked()
{
    if (MessageBox::question(this, tr("E-Mail zurücksetzen"),
                             tr("Möchten Sie den Inhalt und den Betreff der E-Mail wirklich zurücksetzen?"),
                             QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        revertMailContent();
}

void VLXMailDialog::on_pushButtonClose_clicked()
{
    accept();
}

void VLXMailDialog::on_pushButtonCancel_clicked()
{
    reject();
}

// Checks in turn for a chosen list, unusable addresses, any recipient and a direct recipient.
// Unusable addresses only bring a warning and sending goes on with the others; each other failed
// check keeps the dialog open.
void VLXMailDialog::on_pushButtonSend_clicked()
{
    if (m_currentAddressListId < 0 || !m_document) {
        MessageBox::warning(this, tr("Hinweis"), tr("Bitte wählen Sie eine Adress-Liste aus, um die Empfänger festzulegen!"));
        return;
    }
    VLXSqlTableModel *items = m_document->modelAddressListItem(m_currentAddressListId);
    const QStringList unusable = unusableAddresses(items);
    if (!unusable.isEmpty())
        MessageBox::warning(this, tr("Hinweis"),
                            tr("Diese E-Mail-Adressen sind ungültig und werden nicht verwendet:\n%1")
                                .arg(unusable.join(QLatin1Char('\n'))));
    const RecipientCount count = countRecipients(items);
    if (count.direct == 0 && count.blind == 0) {
        MessageBox::warning(this, tr("Hinweis"), tr("Sie haben keine Empfänger festgelegt!"));
        return;
    }
    // Reached with blind recipients only, for example direct 0 and blind 3.
    if (count.direct == 0) {
        MessageBox::warning(this, tr("Hinweis"),
                            tr("Sie müssen mindestens einen Empfänger festlegen, der die E-Mail nicht als BCC "
                               "empfängt!\nEs empfiehlt sich, sich persönlich als einzigen NICHT-BCC Empfänger "
                               "einzutragen."));
        return;
    }
    // accept() runs actionSubmit() through the accepted signal, which resets
    // m_currentAddressListId to -1. The id must be copied before that.
    const int addressListId = m_currentAddressListId;
    accept();
    sendMail(addressListId);
}

// Returns true when the mail was handed over and also when the user cancelled, which is no error
// to report. Other failures show a message and return false.
bool VLXMailDialog::sendMail(int addressListId)
{
    if (!m_document)
        return false;
    mapi::MapiLibrary library(QStringLiteral("mapi32.dll"));
    if (!library.load()) {
        MessageBox::critical(this, tr("Fehler"),
                             tr("Die DLL mapi32.dll konnte nicht gefunden werden. Bitte installieren Sie diese DLL, "
                                "da ein E-Mail-Versand ansonsten nicht möglich ist!"));
        return false;
    }
    const auto sendMailCall = reinterpret_cast<mapi::LPMAPISENDMAIL>(library.resolve("MAPISendMail"));
    const auto logon = reinterpret_cast<mapi::LPMAPILOGON>(library.resolve("MAPILogon"));
    const auto logoff = reinterpret_cast<mapi::LPMAPILOGOFF>(library.resolve("MAPILogoff"));

    VLXAllEntryTableModel *entries = m_document->modelEntryAll();
    const int entryRow = entries->rowById(m_entryId);
    // Starts as a failure, so skipping the block below ends in the error message at the bottom.
    mapi::ULONG result = mapi::MAPI_E_FAILURE;
    // A library without the calls, or an entry that is gone, cannot be sent.
    if (sendMailCall && logon && logoff && entryRow >= 0) {
        const QString pdf = m_document->registerTempFile(QStringLiteral("pdf"));
        // Declared outside the inner block because the printout object is destroyed at its end,
        // before the mail is built, and the answer is still needed.
        bool stopped = false;
        {
            CWlPrintoutReport printout(this, {m_entryId});
            printout.print(1, pdf, false);
            stopped = printout.stoppedByUser();
        }
        // The user stopped writing the report's PDF: nothing is sent, as when the mail is cancelled.
        if (stopped) {
            library.unload();
            return true;
        }

        const QString projectName = m_document->modelVlx()->valueById(1, QStringLiteral("name")).toString();
        const QString number = entries->value(entryRow, QStringLiteral("number")).toString();
        const QString date = QLocale().toString(entries->value(entryRow, QStringLiteral("inspection_date")).toDate(),
                                                QLocale::ShortFormat);
        // The keys go through tr() like the default texts. A translation has to spell them alike
        // in both, or the placeholders stay in the mail.
        const QVector<QPair<QString, QString>> values = {
            {tr("$Projektname"), projectName}, {tr("$Nummer"), number}, {tr("$Datum"), date}};
        QByteArray subject = replacePlaceholders(ui.lineEditMailSubject->text(), values).toLocal8Bit();
        QByteArray body = replacePlaceholders(ui.textEditMailContent->toPlainText(), values).toLocal8Bit();
        // The name the recipient sees in place of the temporary file's: project "Halle" with
        // report number 12 gives "Halle - 12.pdf".
        QByteArray attachmentName = tr("%1 - %2.pdf").arg(projectName, number).toLocal8Bit();
        QByteArray pathName = QFile::encodeName(QDir::toNativeSeparators(pdf));

        // The records point into these, which live until the last call.
        VLXSqlTableModel *items = m_document->modelAddressListItem(addressListId);
        std::vector<QByteArray> names;
        std::vector<QByteArray> addresses;
        const int rows = rowCountFetched(items);
        for (int row = 0; row < rows; ++row) {
            if (!isRecipient(items, row))
                continue;
            names.push_back(displayName(items, row).toLocal8Bit());
            // Simple MAPI expects the address type in front of the address, separated by a colon.
            addresses.push_back(QStringLiteral("SMTP:").append(emailOf(items, row)).toLocal8Bit());
        }
        // Value-initialised, so the fields not set below are zero. The array gets its final size
        // here, after the names and addresses are complete.
        std::vector<mapi::MapiRecipDesc> recipients(names.size(), mapi::MapiRecipDesc{});
        // Skips the same rows as the pass above, so filled counts recipients, not rows. If rows 0
        // and 2 qualify and row 1 is inactive, row 2 gets names[1] and addresses[1]. The bound on
        // filled keeps the index inside the arrays.
        for (int row = 0, filled = 0; row < rows && filled < int(recipients.size()); ++row) {
            if (!isRecipient(items, row))
                continue;
            mapi::MapiRecipDesc &recipient = recipients[filled];
            recipient.ulRecipClass =
                items->value(row, QStringLiteral("bcc")).toBool() ? mapi::MAPI_BCC : mapi::MAPI_TO;
            recipient.lpszName = names[filled].data();
            recipient.lpszAddress = addresses[filled].data();
            ++filled;
        }

        mapi::MapiFileDesc file{};
        // All bits set, the Simple MAPI value for an attachment with no position of its own in the
        // message text.
        file.nPosition = ~mapi::ULONG(0);
        file.lpszPathName = pathName.data();
        file.lpszFileName = attachmentName.data();
        mapi::MapiRecipDesc originator{};
        mapi::MapiMessage message{};
        message.lpszSubject = subject.data();
        message.lpszNoteText = body.data();
        message.lpOriginator = &originator;
        message.nRecipCount = mapi::ULONG(recipients.size());
        message.lpRecips = recipients.empty() ? nullptr : recipients.data();
        message.nFileCount = 1;
        message.lpFiles = &file;

        // The layer takes the dialog itself as its window handle.
        const auto window = reinterpret_cast<mapi::ULONG_PTR>(static_cast<QWidget *>(this));
        mapi::LHANDLE session = 0;
        result = logon(window, nullptr, nullptr, 0, 0, &session);
        // The first attempt runs without a logon window. Only if it fails may the second one ask
        // the user.
        if (result != mapi::SUCCESS_SUCCESS)
            result = logon(window, nullptr, nullptr, mapi::MAPI_LOGON_UI, 0, &session);
        if (result == mapi::SUCCESS_SUCCESS) {
            // MAPI_DIALOG lets the user look over and change the mail before it goes out, or
            // cancel it. The session is logged off whatever this returns.
            result = sendMailCall(session, window, &message, mapi::MAPI_DIALOG, 0);
            logoff(session, window, 0, 0);
        }
    }
    // The resolved function pointers are invalid from here on, so this has to follow the logoff.
    library.unload();

    // A user abort can come from the logon window as well as from the mail window; neither brings
    // up the error message.
    if (result == mapi::SUCCESS_SUCCESS || result == mapi::MAPI_USER_ABORT)
        return true;
    MessageBox::critical(this, tr("Fehler"),
                         tr("Der Versand ist fehlgeschlagen! Bitte prüfen Sie, ob Sie ein Standard-E-Mail-Programm "
                            "aktiviert und ob Sie ein E-Mail-Account eingerichtet haben!"));
    return false;
}
