/*
 * Asks for an album layout and hands the choice to a script environment that lives only for that
 * one run. The constructor lays out the widgets and wires the buttons; OK runs the album scripts
 * on the document and then closes the dialog. Errors raised during the run come back through a
 * signal and are shown in a box, whose static function serves the upload dialog as well.
 */
#include "diary/sync/vlxphotoalbumdialog.h"

#include "diary/document/helpers.h"
#include "diary/document/vlxdocument.h"
#include "diary/scriptprint/vlxscriptenv.h"
#include "platform/ui/messagebox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VLXPhotoAlbumDialog::VLXPhotoAlbumDialog(QWidget *parent, VLXDocument *document)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , m_ok(new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-ok.png")), tr("OK")))
    , m_cancel(new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-cancel.png")),
                               tr("Abbrechen")))
    , m_layout(new QComboBox)
    , m_document(document)
{
    setWindowTitle(tr("Fotoalbum öffnen"));
    // The position in this list is the value handed to runPhotoAlbumScripts(), so the entries must
    // keep their order.
    m_layout->addItems({tr("Foto-Tabelle mit Texten"), tr("Foto-Spalte mit Texten"),
                        tr("Foto-Spalte nur mit Foto-Kommentaren"), tr("Eigenes Layout wählen")});
    m_layout->setSizePolicy(QSizePolicy::Expanding, m_layout->sizePolicy().verticalPolicy());

    auto *layoutRow = new QHBoxLayout;
    layoutRow->setContentsMargins(4, 20, 4, 10);
    layoutRow->addWidget(new QLabel(tr("Fotoalbum-Layout:")));
    layoutRow->addWidget(m_layout);
    layoutRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *form = new QVBoxLayout(this);
    form->addWidget(new QLabel(QString()));
    form->addWidget(new QLabel(tr("Wählen Sie das Layout des Fotoalbums:")));
    form->addLayout(layoutRow);
    form->addStretch();
    form->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &VLXPhotoAlbumDialog::ok_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void VLXPhotoAlbumDialog::ok_clicked()
{
    // Without a valid document no script runs, but the dialog still closes with accept().
    if (m_document && m_document->state_valid()) {
        const int layout = m_layout->currentIndex();
        VLXScriptEnv scriptEnv;
        // Connected before the run, because errors are reported while the scripts are running.
        connect(&scriptEnv, &VLXScriptEnv::scriptErrorOccured, this, &VLXPhotoAlbumDialog::scriptErrorOccured);
        setWaitCursor();
        scriptEnv.runPhotoAlbumScripts(m_document, layout);
        restoreCursor();
    }
    accept();
}

void VLXPhotoAlbumDialog::scriptErrorOccured(const QString &file, int line, const QString &message)
{
    showScriptError(this, file, line, message);
}

void VLXPhotoAlbumDialog::showScriptError(QWidget *parent, const QString &file, int line, const QString &message)
{
    // The three-argument arg() fills all places in one pass, so a "%1" inside the file name or
    // message is not replaced in turn.
    platform::ui::MessageBox::critical(parent, tr("Fehler"),
                                       tr("Fehler in Datei %1 Zeile %2!\n\nNachricht:\n%3")
                                           .arg(file, QString::number(line), message));
}
