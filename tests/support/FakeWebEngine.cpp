// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FakeWebEngine.h"

namespace tarvola::testing {

namespace {
// Stands in for a web page in tests: requests are recorded in public fields, and the test then
// drives the page by moving its address or raising an error notice. Construction adds the page to
// a list shared by the whole process and destruction removes it, so current() can hand a test the
// page that the code under test made through factory().
QList<FakeWebEngine *> &alive()
{
    static QList<FakeWebEngine *> pages;
    return pages;
}

int &count()
{
    static int n = 0;
    return n;
}

// A copy: the notice may clear or destroy what holds it.
void call(std::function<void()> f)
{
    if (f)
        f();
}
} // namespace

FakeWebEngine::FakeWebEngine(QWidget *stage) : _widget(new QWidget(stage))
{
    _widget->setObjectName(QStringLiteral("fakeWebPage"));
    alive().append(this);
    ++count();
}

FakeWebEngine::~FakeWebEngine()
{
    alive().removeAll(this);
    // _widget is a QPointer, so it is null here if the stage has already destroyed its child.
    if (_widget)
        _widget->deleteLater();
}

std::function<std::unique_ptr<platform::WebEngineBackend>(QWidget *)> FakeWebEngine::factory()
{
    return [](QWidget *stage) { return std::make_unique<FakeWebEngine>(stage); };
}

FakeWebEngine *FakeWebEngine::current()
{
    return alive().isEmpty() ? nullptr : alive().last();
}

int FakeWebEngine::made()
{
    return count();
}

void FakeWebEngine::reset()
{
    // Pages still alive stay listed, so current() is unaffected.
    count() = 0;
}

void FakeWebEngine::load(const QUrl &url)
{
    // No notice goes out; the test sends them with navigate().
    loads.append(url);
    _location = url;
}

void FakeWebEngine::setContent(const QByteArray &data, const QString &mime, const QUrl &base)
{
    content = data;
    mimeType = mime;
    baseUrl = base;
}

void FakeWebEngine::navigate(const QUrl &url)
{
    _location = url;
    call(_notices.addressChanged);
    call(_notices.loaded);
}

void FakeWebEngine::changeAddress(const QUrl &url)
{
    _location = url;
    call(_notices.addressChanged);
}

void FakeWebEngine::failIo()
{
    call(_notices.ioError);
}

void FakeWebEngine::failOther()
{
    call(_notices.otherError);
}

} // namespace tarvola::testing
