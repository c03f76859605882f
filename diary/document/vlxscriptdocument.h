#pragma once

#include <QObject>
#include <QScriptable>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class VLXDocument;
class VLXSqlTableModel;

// The project document as scripts see it: the global `document` of a script engine, owned by the engine.
// Scripts call the methods by name, so their order, names and parameter names are fixed. Each model method
// returns a new table wrapper that lives as long as this object; appends and writes stay pending until a
// script submits the wrapper of that model.
class VLXScriptDocument : public QObject, public QScriptable
{
    Q_OBJECT

public:
    explicit VLXScriptDocument(VLXDocument *document, QObject *parent = nullptr);
    ~VLXScriptDocument() override;

    VLXDocument *document() const;

    Q_INVOKABLE int createImage(const QString &imagepath);
    Q_INVOKABLE bool deleteImage(int id);
    // The content types and pixel sizes of picture and thumbnail; empty when there is no such picture.
    Q_INVOKABLE QVariantMap getImageMetadata(int id);
    Q_INVOKABLE QString getImagePath(int id);
    Q_INVOKABLE QString getImagePath4Upload(int id);
    // The document keeps no photo-album folder: always "".
    Q_INVOKABLE QString getphotoAlbumDir();
    Q_INVOKABLE QString getImageThumbnailPath(int id);
    Q_INVOKABLE QString getImageThumbnailPath4Upload(int id);

    Q_INVOKABLE QObject *modelMeta();
    Q_INVOKABLE QObject *modelVlx();
    Q_INVOKABLE QObject *modelCompany1();
    Q_INVOKABLE QObject *modelCompany2();
    Q_INVOKABLE QObject *modelEntryAll();
    Q_INVOKABLE QObject *modelEntryAttendee(int entry_id);
    Q_INVOKABLE QObject *modelEntryWorkforce(int entry_id);
    Q_INVOKABLE QObject *modelEntryTimeRecording(int entry_id);
    Q_INVOKABLE QObject *modelEntryDelay(int entry_id);
    Q_INVOKABLE QObject *modelEntryObstruction(int entry_id);
    Q_INVOKABLE QObject *modelEntryDfcy(int entry_id);
    Q_INVOKABLE QObject *modelEntryAcceptance(int entry_id);
    Q_INVOKABLE QObject *modelEntryPhoto1(int entry_id);
    Q_INVOKABLE QObject *modelEntryPhoto2(int entry_id);
    Q_INVOKABLE QObject *modelEntryPhoto3(int entry_id);
    Q_INVOKABLE QObject *modelEntryDirective(int entry_id);
    Q_INVOKABLE QObject *modelEntryAuxiliaryservice(int entry_id);
    Q_INVOKABLE QObject *modelEntryConstructionmeasure(int entry_id);
    Q_INVOKABLE QObject *modelEntryConstructionmaterial(int entry_id);
    Q_INVOKABLE QObject *modelEntryScheduleddelivery(int entry_id);
    Q_INVOKABLE QObject *modelEntryTelephoneNotice(int entry_id);
    Q_INVOKABLE QObject *modelEntryConcern(int entry_id);
    Q_INVOKABLE QObject *modelEntryEquipment(int entry_id);

    // New rows with their defaults, not submitted: the new row, or -1.
    Q_INVOKABLE int appendCompany1();
    Q_INVOKABLE int appendCompany2();
    Q_INVOKABLE int appendEntry();
    Q_INVOKABLE int appendEntryAttendee(int entry_id);
    Q_INVOKABLE int appendEntryWorkforce(int entry_id);
    Q_INVOKABLE int appendEntryTimeRecording(int entry_id, int workforce_id);
    Q_INVOKABLE int appendEntryDelay(int entry_id);
    Q_INVOKABLE int appendEntryObstruction(int entry_id);
    Q_INVOKABLE int appendEntryDfcy(int entry_id);
    Q_INVOKABLE int appendEntryAcceptance(int entry_id);
    // Photos are dated today.
    Q_INVOKABLE int appendEntryPhoto1(int entry_id, const QString &caption, int photo_image_id);
    Q_INVOKABLE int appendEntryPhoto2(int entry_id, const QString &caption, int photo_image_id);
    Q_INVOKABLE int appendEntryPhoto3(int entry_id, const QString &caption, int photo_image_id);
    Q_INVOKABLE int appendEntryDirective(int entry_id);
    Q_INVOKABLE int appendEntryAuxiliaryservice(int entry_id);
    Q_INVOKABLE int appendEntryConstructionmeasure(int entry_id);
    Q_INVOKABLE int appendEntryConstructionmaterial(int entry_id);
    Q_INVOKABLE int appendEntryScheduleddelivery(int entry_id);
    Q_INVOKABLE int appendEntryTelephoneNotice(int entry_id);
    Q_INVOKABLE int appendEntryConcern(int entry_id);
    Q_INVOKABLE int appendEntryEquipment(int entry_id);

    // A fresh temporary file name that the document removes when it goes.
    Q_INVOKABLE QString getFreeTempFile(const QString &suffix);
    // Nest with the document's own transactions; a script that begins must end.
    Q_INVOKABLE void beginTransaction();
    Q_INVOKABLE void endTransaction();
    // The value as a number (0 when it is none) in the default locale with exactly two decimals.
    Q_INVOKABLE QString number2Locale(const QVariant &value);
    // Turns the up to three head counts and person types of an imported workforce row into time-recording
    // rows and sums them up in the workforce row; nothing is submitted.
    Q_INVOKABLE void setTimeRecordingData4PocketPcImport(int entryID, int workforceRow, int count1,
                                                         const QVariant &type1, int count2, const QVariant &type2,
                                                         int count3, const QVariant &type3);

private:
    QObject *wrap(VLXSqlTableModel *model);

    VLXDocument *m_document;
};
