// Found before the system's header by the OpenGL probes (CMakeLists.txt): a source that
// reaches it does not build.
#error "an OpenGL header is included"
