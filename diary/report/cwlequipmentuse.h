#pragma once

#include <QDate>
#include <QString>

// One company and equipment of the equipment-use company table, its times summed over the rows.
struct CWlEquipmentUse {
    int companyId = 0; // 0 for the rows without company
    QString company;
    QString equipment;
    int operatingMinutes = 0;
    int workingMinutes = 0;
    QDate firstDate;
    QDate lastDate;
};
