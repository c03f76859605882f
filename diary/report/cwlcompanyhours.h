#pragma once

#include <QDate>
#include <QString>

// The man-hours of one company name over the chosen reports, and the days it worked.
struct CWlCompanyHours {
    int companyId = 0; // the first row's company, 0 for the rows without company
    QString company;
    double hours = 0;
    QDate firstDate;
    QDate lastDate;
};
