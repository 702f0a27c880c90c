# The layers of docs/architecture.md, in one place: the build links each
# folder's library along these edges, and check_layers.cmake holds every
# include of src/ to them. A new folder of src/ gets its line here.
#
# bm_edges_<folder>: the folders it may include from and link. An edge after
# PRIVATE is the folder's own business: its headers do not use it, so a
# folder above does not reach it through this one.
# bm_outside_<folder>: the headers from outside the project it may include,
# beyond the C++ standard library (the families are named in
# check_layers.cmake).
set(BM_SUBSYSTEMS games appearance tray paths batchtool)
set(BM_LAYERS platform forms store ui ${BM_SUBSYSTEMS} app view)

set(bm_edges_platform)
set(bm_edges_forms platform)
set(bm_edges_store platform)
set(bm_edges_ui store forms platform)
foreach(subsystem IN LISTS BM_SUBSYSTEMS)
  set(bm_edges_${subsystem} ui store forms platform)  # never one another
endforeach()
set(bm_edges_app ui store forms platform PRIVATE ${BM_SUBSYSTEMS})
set(bm_edges_view forms platform)
set(bm_edges_main.cpp app ui view platform)

# Only the platform (files, processes, the settings database, picture
# decoding) and the view (Qt Widgets on X11) know the host; main.cpp starts Qt.
set(bm_outside_platform posix sqlite qt)
set(bm_outside_view posix qt xcb)
set(bm_outside_main.cpp qt)
