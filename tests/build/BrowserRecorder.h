#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the web browser: the preview hands it the page it would open.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened << url; }
};
