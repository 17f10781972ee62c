#pragma once

#include <QObject>
#include <QUrl>
#include <QList>

// Stands in for the web browser: QDesktopServices hands it the addresses it would open (the preview, links).
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened << url; }
};
