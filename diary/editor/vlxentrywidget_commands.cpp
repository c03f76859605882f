#include "diary/editor/vlxentrywidget.h"

// Report commands, sub-table rows, time recording, help and photo buttons: filled by a later issue.

void VLXEntryWidget::actionNew() {}
void VLXEntryWidget::actionInsert() {}
void VLXEntryWidget::actionCopy() {}
void VLXEntryWidget::actionDelete() {}
void VLXEntryWidget::actionAlterNumber() {}
void VLXEntryWidget::slot_rehighlight() {}
void VLXEntryWidget::on_pushButtonPhotos3_clicked() {}
void VLXEntryWidget::on_pushButtonPhotos2_clicked() {}
void VLXEntryWidget::on_pushButtonPhotos1_clicked() {}
void VLXEntryWidget::on_pushButton_help8_clicked() {}
void VLXEntryWidget::on_pushButton_help7_clicked() {}
void VLXEntryWidget::on_pushButton_help6_clicked() {}
void VLXEntryWidget::on_pushButton_help5_clicked() {}
void VLXEntryWidget::on_pushButton_help4_clicked() {}
void VLXEntryWidget::on_pushButton_help3_clicked() {}
void VLXEntryWidget::on_pushButton_help2_clicked() {}
void VLXEntryWidget::on_pushButton_help1_clicked() {}
void VLXEntryWidget::on_pushButtonFinish_clicked() {}
void VLXEntryWidget::slot_entrydataAttendees_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataWorkforce_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataDelay_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataObstruction_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataDfcy_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataAcceptance_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataDirective_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataAuxiliaryService_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataConstructionMeasures_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataConstructionMaterial_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataScheduledDelivery_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataConstructionMaterialSample_stateChanged(int) {}
void VLXEntryWidget::slot_entrydataPrintNotice_stateChanged(int) {}
void VLXEntryWidget::slot_entrydataPrintTelephoneNotice_stateChanged(int) {}
void VLXEntryWidget::slot_entrydataTelephoneNotice_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataConcern_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataEquipment_addButtonClicked() {}
void VLXEntryWidget::slot_entrydataWorkforce_startTimeRecording(int, int, int) {}
