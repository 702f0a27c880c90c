#pragma once
// The decoded pictures behind probePicture, for the view. Each file is read
// (through ReadableFile) and decoded once per change of the file, at most at
// the size a picture can be drawn, on worker threads: the thread that asks
// never opens a picture file, and is never held by a large picture.
#include <QImage>
#include <QSize>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

struct DecodedPicture {
    enum class State { Missing, Pending, Ready };
    State state = State::Missing;  // Missing: no picture (see probePicture why)
    // Ready: the file's images (an icon file holds one per size), each no
    // larger than the picture room.
    std::vector<QImage> images;
    bool shrunk = false;  // the picture was larger than the room and was shrunk to it
};

// What a DOS path (or an embedded drawing's name) shows now in a room of the
// given size (invalid: the picture room); never waits. A picture not
// decoded yet is Pending and is decoded apart; the ready handler is called
// once it is. Until a changed file is judged a picture again, the last
// version of it that was one shows: a file rewritten in place is not left
// blank while it is cut short. A large picture is decoded shrunk to the largest room it has
// been asked for; until then it shows at the size it had.
DecodedPicture decodedPicture(std::string_view path, QSize room = {});

// Called on a worker thread whenever a picture has been decoded (or found
// to be none); null to call nothing. The view hands it on to its own thread.
// Once a new handler is set (null included), the old one is no longer
// running and is never called again.
void setPictureReadyHandler(std::function<void()> handler);

// The largest size a picture is drawn at (the screen's). A larger picture of
// over 512 x 512 pixels is decoded shrunk to fit it.
void setPictureRoom(QSize room);

// Forgets every picture read and decoded in this run, as a new start would
// (tests and benchmarks); decodes under way finish on their own.
void forgetDecodedPictures();

// The worker threads that decode, owned by the program: while one of these
// lives, workers start as pictures are asked for; its end stops them and
// waits for them (a decode under way is cut short, the queued ones dropped,
// no handler called after), so main ends it before the application. A
// program that makes none has its workers stopped at its exit.
class PictureWorkers {
public:
    PictureWorkers();
    ~PictureWorkers();
    PictureWorkers(const PictureWorkers&) = delete;
    PictureWorkers& operator=(const PictureWorkers&) = delete;
};

// While held, no worker starts a decode (tests of what a wait does when no
// answer comes).
void holdPictureDecodes(bool held);

// Waits until no decode is queued or under way, each decode's ready handler
// called, at most `seconds`; false when some still are (tests of what the
// workers did, once they are done).
bool pictureDecodesSettle(double seconds);

}  // namespace platform
