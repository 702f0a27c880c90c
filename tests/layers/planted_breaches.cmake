# Breaches of the layers, each planted alone in a copy of src/: the line is
# added to the file (made if missing), and check_layers.cmake must fail
# saying the words given. A row that expects nothing
# is an include the check must let pass. Each row is its own CTest test,
# Layers.Planted.<name>; the rows are read by tests/CMakeLists.txt and by
# plant_breach.cmake, so a new row needs nothing else.
bm_planted(AngleBrackets      ui/board.hpp           "#include <app/brindlemoor.hpp>"          "ui/ may not include app/")
bm_planted(ParentFolder       ui/board.cpp           "#include \"../app/brindlemoor.hpp\""     "ui/ may not include app/")
bm_planted(ThroughAnotherFolder games/add_game.cpp   "#include \"ui/../app/brindlemoor.hpp\""  "games/ may not include app/")
bm_planted(MissingFileAbove   ui/board.cpp           "#include \"../app/no_such_file.hpp\""    "ui/ may not include app/")
bm_planted(OutOfTheTree       forms/form.cpp         "#include \"../../tests/support/temp_home.hpp\"" "reaches outside src/")
bm_planted(AbsolutePath       ui/board.cpp           "#include \"/usr/include/unistd.h\""   "reaches outside src/")
bm_planted(AbsoluteInAngles   store/options.cpp      "#include </usr/include/sqlite3.h>"     "reaches outside src/")
bm_planted(DotHHeader         store/planted.h        "#include \"ui/board.hpp\""              "store/ may not include ui/")
bm_planted(AnyExtension       forms/planted.inc      "#include \"store/options.hpp\""          "forms/ may not include store/")
bm_planted(DeeperFolder       store/inner/planted.hpp "#include \"forms/form.hpp\""            "store/ may not include forms/")
bm_planted(MainCpp            main.cpp               "#include \"games/add_game.hpp\""         "main.cpp may not include games/")
bm_planted(TheMainCpp         app/startup.cpp        "#include \"main.cpp\""                   "app/ may not include src/main.cpp")
bm_planted(SubsystemToSubsystem tray/tray_commands.cpp "#include \"games/add_game.hpp\""       "tray/ may not include games/")
bm_planted(XcbInStore         store/options.cpp      "#include <xcb/xcb.h>"                    "store/ may not include xcb headers")
bm_planted(PosixInStore       store/options.cpp      "#include <unistd.h>"                     "store/ may not include posix headers")
bm_planted(QtInStore          store/options.hpp      "#include <QString>"                      "store/ may not include qt headers")
bm_planted(QtModuleInUi       ui/board.hpp           "#   include <QtWidgets/QWidget>"         "ui/ may not include qt headers")
bm_planted(SqliteInView       view/renderer.cpp      "#include <sqlite3.h>"                    "view/ may not include sqlite headers")
bm_planted(XcbInMainCpp       main.cpp               "#include <xcb/xcb.h>"                    "main.cpp may not include xcb headers")
bm_planted(UnknownHeader      platform/files.cpp     "#include <gtest/gtest.h>"                "<gtest/gtest.h> is no header the layers know")
bm_planted(UnknownFolder      extra/planted.cpp      "#include <string>"                       "src/extra has no place in the layers")
# What must still pass: a name beside the file, and a path that leaves its
# folder only to reach one it may include.
bm_planted(BesideTheFile      ui/board.cpp           "#include \"board.hpp\""                  "")
bm_planted(UpAndIntoAnAllowedFolder games/add_game.cpp "#include \"../ui/board.hpp\""          "")
