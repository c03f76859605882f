/*
 * Checks the helpers that other tests rely on: the folders that settings and temporary files are
 * led to, a small server on the loopback address, and a reader for the text, page sizes and word
 * boxes of PDF files. The server tests talk to it through Qt's own network classes and compare the
 * bytes on both sides. The PDF tests write a document in an inner scope, so that painter and
 * writer are finished and the file is complete before it is read back. The expected positions
 * follow from the points at which the words were drawn.
 */
#include "tests/support/loopbackserver.h"
#include "tests/support/pdftext.h"
#include "tests/support/testmain.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPdfWriter>
#include <QSettings>
#include <QTcpSocket>
#include <QTimer>
#include <QTemporaryDir>

class TestSupport : public QObject
{
    Q_OBJECT

private:
    // Fetches a URL and waits in a local event loop until the reply finishes or 20 seconds are
    // over. An error gives an empty array; after the time limit the result is whatever has
    // arrived.
    static QByteArray download(const QUrl &url)
    {
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(url));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The loop is the timer's context object, so a timer still pending when the function
        // returns cannot fire into the destroyed loop.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        delete reply;
        return body;
    }

    // Tells whether something accepts a connection on the port. A refusal gives false, as does no
    // answer within two seconds.
    static bool listening(quint16 port)
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        return socket.waitForConnected(2000);
    }

private slots:
    void settingsStayInTheTestFolder()
    {
        QVERIFY(QDir::homePath().startsWith(tests::TestEnvironment::root()));
        const QFileInfo realFile(tests::TestEnvironment::originalConfigHome() + "/Ostrana - Software/Werklog.conf");
        // A missing file is kept as an invalid date. If the test then created the real file, the
        // date at the end would be valid and the comparison would fail.
        const QDateTime realModified = realFile.exists() ? realFile.lastModified() : QDateTime();
        QSettings("Ostrana - Software", "Werklog").setValue("language", 31);
        // Forces the value onto the disk, because the next lines read the file itself and not the
        // settings object.
        QSettings("Ostrana - Software", "Werklog").sync();
        const QString file = tests::TestEnvironment::configHome() + "/Ostrana - Software/Werklog.conf";
        QFile conf(file);
        QVERIFY2(conf.open(QIODevice::ReadOnly), qPrintable(file));
        QVERIFY(conf.readAll().contains("language=31"));
        QVERIFY(QDir::tempPath().startsWith(tests::TestEnvironment::root()));
        // A new object is needed, since the first QFileInfo may still hold the time it read
        // before.
        QFileInfo realAfter(realFile.absoluteFilePath());
        QCOMPARE(realAfter.exists() ? realAfter.lastModified() : QDateTime(), realModified);
    }

    void loopbackServerServesAFile_data()
    {
        QTest::addColumn<int>("protocol");
        QTest::newRow("http") << int(tests::LoopbackServer::Http);
        QTest::newRow("ftp") << int(tests::LoopbackServer::Ftp);
    }

    void loopbackServerServesAFile()
    {
        QFETCH(int, protocol);
        QTemporaryDir folder;
        QFile file(folder.filePath("versions.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ramvero:2014-6\r\n");
        // Closed before the server starts, so that the content is on the disk and not in the
        // buffer.
        file.close();

        // Kept outside the block, because it is needed after the server is gone.
        quint16 port = 0;
        {
            tests::LoopbackServer server;
            QVERIFY2(server.start(tests::LoopbackServer::Protocol(protocol), folder.path()),
                     qPrintable(server.errorText()));
            port = server.port();
            QVERIFY(port != 0);
            QCOMPARE(server.url("versions.txt").host(), QStringLiteral("127.0.0.1"));
            QCOMPARE(download(server.url("versions.txt")), QByteArray("ramvero:2014-6\r\n"));
        }
        // Leaving the block destroyed the server, and that alone must have freed the port.
        QVERIFY(!listening(port));
    }

    void rawServerRepliesVerbatimAndRecordsTheRequest_data()
    {
        QTest::addColumn<int>("ending");
        QTest::newRow("close") << int(tests::LoopbackServer::CloseAfterReply);
        QTest::newRow("stall") << int(tests::LoopbackServer::StallAfterReply);
    }

    void rawServerRepliesVerbatimAndRecordsTheRequest()
    {
        QFETCH(int, ending);
        // The body looks like a second status line and holds a zero byte, so a server that parses
        // the reply or treats it as a C string would alter it.
        static const char bytes[] = "HTTP/1.0 404 Not Found\r\n\r\n200 OK\0tail";
        // The length is given explicitly, since a plain C string would end at the zero byte: 37
        // bytes are sent, of which 32 stand before it. The subtraction leaves out the literal's
        // own terminator.
        const QByteArray reply(bytes, sizeof bytes - 1);
        tests::LoopbackServer server;
        QVERIFY2(server.startRaw(reply, tests::LoopbackServer::RawEnding(ending)), qPrintable(server.errorText()));
        // Two connections one after the other, so the server has to go on accepting after the
        // first reply in both modes.
        for (const QByteArray &request : {QByteArray("GET /a HTTP/1.0\r\nHost: x\r\n\r\n"),
                                          QByteArray("GET /b HTTP/1.0\r\n\r\n")}) {
            QTcpSocket socket;
            socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
            QVERIFY(socket.waitForConnected(5000));
            socket.write(request);
            QByteArray received;
            // TCP may deliver the reply in pieces, so this collects until the full length is there
            // or five seconds pass without new data.
            while (received.size() < reply.size() && socket.waitForReadyRead(5000))
                received += socket.readAll();
            QCOMPARE(received, reply);
            // The state is asked first because waitForDisconnected() returns false on a socket
            // that is already closed. A stalling server is given 300 ms, and a connection still
            // open after that counts as held.
            const bool closed = socket.state() == QAbstractSocket::UnconnectedState
                || socket.waitForDisconnected(ending == tests::LoopbackServer::CloseAfterReply ? 5000 : 300);
            QCOMPARE(closed, ending == tests::LoopbackServer::CloseAfterReply);
        }
        QCOMPARE(server.receivedRequests(),
                 (QList<QByteArray>{"GET /a HTTP/1.0\r\nHost: x\r\n\r\n", "GET /b HTTP/1.0\r\n\r\n"}));
    }

    void busyPortIsAFailureButNotALackOfRights()
    {
        tests::LoopbackServer first;
        QVERIFY2(first.startRaw("x"), qPrintable(first.errorText()));
        tests::LoopbackServer second;
        // Asks for the port that the first server holds, so binding must fail.
        QVERIFY(!second.startRaw("y", tests::LoopbackServer::CloseAfterReply, first.port()));
        // A busy port must be distinguishable from a port the user may not open, though both are
        // failed starts.
        QVERIFY(!second.accessDenied());
        QVERIFY(second.errorText().contains("BIND_FAILED"));
    }

    void pdfIsReadBack()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("two.pdf");
        {
            QPdfWriter writer(path);
            QPainter painter(&writer);
            painter.setFont(QFont("Liberation Sans", 12));
            painter.drawText(QPointF(200, 400), QStringLiteral("Bautagesbericht Seite eins"));
            // The painter stays active and goes on drawing on the new page.
            writer.newPage();
            painter.drawText(QPointF(200, 400), QStringLiteral("Größe zwei"));
        }
        QCOMPARE(tests::PdfText::pageCount(path), 2);
        const QString text = tests::PdfText::text(path);
        QVERIFY2(text.contains("Bautagesbericht Seite eins"), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Größe zwei")));
        // A file that cannot be read gives -1, which no real page count can be.
        QCOMPARE(tests::PdfText::pageCount(folder.filePath("missing.pdf")), -1);
    }

    void pdfPageSizesAndWordBoxes()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("boxes.pdf");
        {
            // At 72 dpi without margins, device units are the PDF's points.
            QPdfWriter writer(path);
            writer.setResolution(72);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            painter.setFont(QFont("Liberation Sans", 12));
            painter.drawText(QPointF(100, 200), QStringLiteral("Erste Zeile"));
            // Set before newPage(), so it applies to the second page and leaves the first at A4.
            writer.setPageSize(QPageSize(QPageSize::A5));
            writer.newPage();
            painter.drawText(QPointF(300, 50), QStringLiteral("Größe & Maß"));
        }
        const QSizeF a4 = tests::PdfText::pageSize(path);
        // A4 is 595.28 by 841.89 points. The tolerance of half a point accepts sizes rounded to
        // whole points, such as 595 by 842.
        QVERIFY2(qAbs(a4.width() - 595.28) < 0.5 && qAbs(a4.height() - 841.89) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(a4.width()).arg(a4.height())));
        const QSizeF a5 = tests::PdfText::pageSize(path, 2);
        QVERIFY(qAbs(a5.width() - 419.53) < 0.5 && qAbs(a5.height() - 595.28) < 0.5);
        // Pages count from 1, so page 3 of a document with two pages gives an invalid size, as
        // does a missing file.
        QVERIFY(!tests::PdfText::pageSize(path, 3).isValid());
        QVERIFY(!tests::PdfText::pageSize(folder.filePath("missing.pdf")).isValid());

        const QVector<tests::PdfWord> words = tests::PdfText::words(path);
        QStringList texts;
        for (const tests::PdfWord &word : words)
            texts << QStringLiteral("%1:%2").arg(word.page).arg(word.text);
        // Words are split at spaces and come page by page in reading order; a single sign such as
        // the ampersand is a word too.
        QCOMPARE(texts,
                 (QStringList{"1:Erste", "1:Zeile", QStringLiteral("2:Größe"), "2:&", QStringLiteral("2:Maß")}));
        // The box of a word stands on its baseline, from the top left of its page.
        const QRectF first = words.first().box;
        QVERIFY2(qAbs(first.left() - 100) < 1, qPrintable(QString::number(first.left())));
        // Heights grow downwards. The text was drawn with its baseline at 200, so the box starts
        // above that line and ends within 5 points of it.
        QVERIFY(first.top() < 200 && first.bottom() > 195 && first.bottom() < 205);
        QVERIFY(qAbs(words.at(2).box.left() - 300) < 1);
        QVERIFY(words.at(1).box.left() > first.right());
        QVERIFY(tests::PdfText::words(folder.filePath("missing.pdf")).isEmpty());
    }

    void pdfOverlappingWords_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("overlapping");
        // The two words are listed in the order the report must name them; an empty list means
        // that no overlap may be reported.
        QTest::newRow("caption over its value") << "over" << QStringList{"Honorarsatz:", "Dreiviertelsatz"};
        QTest::newRow("caption beside its value") << "beside" << QStringList();
        QTest::newRow("lines a line apart") << "lines" << QStringList();
        QTest::newRow("lines half a line apart") << "half" << QStringList{"Honorarsatz:", "Dreiviertelsatz"};
        QTest::newRow("same place on two pages") << "pages" << QStringList();
    }

    void pdfOverlappingWords()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, overlapping);
        QTemporaryDir folder;
        const QString path = folder.filePath("overlap.pdf");
        {
            QPdfWriter writer(path);
            writer.setResolution(72);
            QPainter painter(&writer);
            painter.setFont(QFont("Liberation Sans", 10));
            const QString caption = QStringLiteral("Honorarsatz:");
            // Measured in the painter's own font and resolution, so the distances below hold
            // whatever the width of the font's letters.
            const qreal width = painter.fontMetrics().horizontalAdvance(caption);
            const qreal line = painter.fontMetrics().lineSpacing();
            painter.drawText(QPointF(100, 200), caption);
            // With a caption 60 wide, "over" starts at 150 and covers its last 10 units, while
            // "beside" starts at 163 and leaves a gap of 3. "lines" goes down a full line; "half"
            // goes down half of one, where the letters still meet. "pages" takes the last branch,
            // the caption's own place.
            const QPointF value = layout == QLatin1String("over")     ? QPointF(100 + width - 10, 200)
                                  : layout == QLatin1String("beside") ? QPointF(100 + width + 3, 200)
                                  : layout == QLatin1String("lines")  ? QPointF(100, 200 + line)
                                  : layout == QLatin1String("half")   ? QPointF(100, 200 + line / 2)
                                                                      : QPointF(100, 200);
            // Starts the second page before the value is drawn, so the words share a place but not
            // a page.
            if (layout == QLatin1String("pages"))
                writer.newPage();
            painter.drawText(value, QStringLiteral("Dreiviertelsatz"));
        }
        const QStringList overlaps = tests::PdfText::overlappingWords(path);
        if (overlapping.isEmpty()) {
            QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
        } else {
            // An overlapping pair is reported once, not again with its words exchanged.
            QCOMPARE(overlaps.size(), 1);
            QVERIFY2(overlaps.first().startsWith(QStringLiteral("page 1: \"%1\"").arg(overlapping.at(0))),
                     qPrintable(overlaps.first()));
            QVERIFY2(overlaps.first().contains(QStringLiteral("overlaps \"%1\"").arg(overlapping.at(1))),
                     qPrintable(overlaps.first()));
        }
        QVERIFY(tests::PdfText::overlappingWords(folder.filePath("missing.pdf")).isEmpty());
    }
};

WL_TEST_MAIN(TestSupport)
#include "tst_support.moc"
