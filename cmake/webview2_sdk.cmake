# The WebView2 SDK: the NuGet package Microsoft.Web.WebView2, pinned by version and by the
# package file's SHA-256, obtained into the build folder when the project is configured. Where
# the .NET SDK is installed, its own NuGet client restores it (a tiny project written into the
# build folder asks for it); on Windows without .NET it is downloaded. Nothing of it is kept in
# the repository.
set(OSTAVEL_WEBVIEW2_VERSION 1.0.4314.35)
set(OSTAVEL_WEBVIEW2_SHA256 90778deb1b77e36292828b4b5833c9255c27533f40e0ddd55891ae718944edc4)

# Sets `out` to the unpacked package's folder (holding build/native/...), or to "" after one
# line saying why when this machine has no way to get it. A package of the wrong content stops
# the configure.
function(ostavel_webview2_sdk out)
  set(work ${CMAKE_BINARY_DIR}/webview2-sdk)
  set(packages ${work}/packages)
  set(folder ${packages}/microsoft.web.webview2/${OSTAVEL_WEBVIEW2_VERSION})
  set(package ${folder}/microsoft.web.webview2.${OSTAVEL_WEBVIEW2_VERSION}.nupkg)
  set(name "Microsoft.Web.WebView2 ${OSTAVEL_WEBVIEW2_VERSION}")

  if(NOT EXISTS ${package})
    find_program(OSTAVEL_DOTNET dotnet)
    if(OSTAVEL_DOTNET)
      # The framework is the one this .NET SDK brings, so that nothing else is asked for.
      file(WRITE ${work}/restore/restore.csproj
           "<Project Sdk=\"Microsoft.NET.Sdk\">\n"
           "  <PropertyGroup>\n"
           "    <TargetFramework>net$(BundledNETCoreAppTargetFrameworkVersion)</TargetFramework>\n"
           "  </PropertyGroup>\n"
           "  <ItemGroup>\n"
           "    <PackageDownload Include=\"Microsoft.Web.WebView2\" Version=\"[${OSTAVEL_WEBVIEW2_VERSION}]\" />\n"
           "  </ItemGroup>\n"
           "</Project>\n")
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DOTNET_NOLOGO=1 DOTNET_CLI_TELEMETRY_OPTOUT=1
                ${OSTAVEL_DOTNET} restore ${work}/restore/restore.csproj --packages ${packages}
        RESULT_VARIABLE restored OUTPUT_VARIABLE log ERROR_VARIABLE log)
      if(NOT restored EQUAL 0 OR NOT EXISTS ${package})
        message(FATAL_ERROR "Cannot restore ${name} with ${OSTAVEL_DOTNET} (configure with "
                            "-DOSTAVEL_WEB_VIEW=none to build without a web view):\n${log}")
      endif()
    elseif(CMAKE_HOST_WIN32)
      file(DOWNLOAD https://www.nuget.org/api/v2/package/Microsoft.Web.WebView2/${OSTAVEL_WEBVIEW2_VERSION}
           ${package} STATUS downloaded)
      list(GET downloaded 0 download_error)
      if(NOT download_error EQUAL 0)
        file(REMOVE ${package})
        message(FATAL_ERROR "Cannot download ${name}: ${downloaded}")
      endif()
    else()
      message(NOTICE "WebView2: no dotnet here to restore ${name}, so the dock is built without a web view")
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
  endif()

  file(SHA256 ${package} actual)
  if(NOT actual STREQUAL OSTAVEL_WEBVIEW2_SHA256)
    message(FATAL_ERROR "${name}: the package's SHA-256 is ${actual}, not the pinned "
                        "${OSTAVEL_WEBVIEW2_SHA256}. Refusing a package that is not the one "
                        "pinned: delete ${packages} to fetch it again.")
  endif()
  if(NOT EXISTS ${folder}/build/native/include/WebView2.h)
    file(ARCHIVE_EXTRACT INPUT ${package} DESTINATION ${folder})
  endif()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()
