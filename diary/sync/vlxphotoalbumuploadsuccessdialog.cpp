/*
 * Puts a ready-made address into an editable field and offers two ways out of the dialog. The
 * start button opens whatever the field holds at that moment and closes with Accepted; the quit
 * button closes with Rejected and opens nothing.
 */
#include "diary/sync/vlxphotoalbumuploadsuccessdialog.h"

#include "diary/widgets/lineeditwidth.h"
#include "platform/shell/shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

VLXPhotoAlbumUploadSuccessDialog::VLXPhotoAlbumUploadSuccessDialog(QWidget *parent, QString url)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , m_startBrowser(new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-ok.png")),
                                     tr("Browser starten")))
    , m_quit(new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-cancel.png")),
                             tr("Beenden")))
    , m_url(new QLineEdit(url))
{
    setWindowTitle(tr("Fotoalbum hochladen"));
    m_url->setObjectName(QStringLiteral("url_"));
    // The album's whole address shows.
    m_url->setMinimumSize(qMax(300, lineEditWidthFor(m_url, url)), 20);
    // A hint for input methods such as on-screen keyboards; it does not check what is typed.
    m_url->setInputMethodHints(Qt::ImhUrlCharactersOnly);

    auto *urlRow = new QHBoxLayout;
    urlRow->setContentsMargins(4, 10, 4, 10);
    urlRow->addWidget(new QLabel(tr("URL:")));
    urlRow->addWidget(m_url);
    urlRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_startBrowser);
    buttons->addWidget(m_quit);
    // This layout sits on the dialog, so the widgets in the nested rows, created without a parent,
    // become the dialog's children and are deleted with it.
    auto *form = new QVBoxLayout(this);
    form->addWidget(new QLabel(tr("Das Hochladen des Fotoalbums wurde erfolgreich beendet.\n\nSie haben jetzt die "
                                  "Möglichkeit, den Browser mit der URL des Fotoalbums zu starten.\n")));
    form->addLayout(urlRow);
    form->addStretch();
    form->addLayout(buttons);

    connect(m_startBrowser, &QPushButton::clicked, this, &VLXPhotoAlbumUploadSuccessDialog::startBrowser_clicked);
    connect(m_quit, &QPushButton::clicked, this, &QDialog::reject);
}

void VLXPhotoAlbumUploadSuccessDialog::startBrowser_clicked()
{
    // TolerantMode lets a hand-edited address through with small slips: a blank in the path, for
    // example, is encoded as %20.
    platform::shell::Shell::openUrl(QUrl(m_url->text(), QUrl::TolerantMode));
    accept();
}
