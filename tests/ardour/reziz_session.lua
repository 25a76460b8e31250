-- Drives one headless Ardour (ardour7-lua) through a job that run_ardour.py writes as a Lua
-- table: create or load a session with one audio track carrying the plug-in, record the dummy
-- backend's test signal, set parameters, save, reload and render offline. Everything it finds
-- goes to the job's result file as JSON; a missing "ok" tells the runner that the job broke.
--
-- Usage: ardour7-lua reziz_session.lua <job.lua>

local job_file = arg and arg[1]
assert(job_file, "usage: ardour7-lua reziz_session.lua <job.lua>")
local job = dofile(job_file)

local result = { ok = false, steps = {}, renders = {}, values = {} }

local function json(v)
    local kind = type(v)
    if kind == "table" then
        if v.__array or #v > 0 then
            local parts = {}
            for _, x in ipairs(v) do parts[#parts + 1] = json(x) end
            return "[" .. table.concat(parts, ",") .. "]"
        end
        local parts = {}
        for k, x in pairs(v) do
            if k ~= "__array" then parts[#parts + 1] = json(tostring(k)) .. ":" .. json(x) end
        end
        return "{" .. table.concat(parts, ",") .. "}"
    elseif kind == "string" then
        return '"' .. v:gsub('[%c"\\]', function(c) return string.format("\\u%04x", c:byte()) end) .. '"'
    elseif kind == "number" then
        if v ~= v or v == math.huge or v == -math.huge then return "null" end
        return string.format("%.17g", v)
    elseif kind == "boolean" then
        return tostring(v)
    end
    return "null"
end

local function write_result()
    local f = assert(io.open(job.result_file, "w"))
    f:write(json(result))
    f:close()
end

local function log(...)
    print("[reziz]", ...)
end

-- Ardour answers transport requests from its own threads: poll, bounded by the job's limits.
local function wait_until(what, condition, seconds)
    local waited = 0
    while not condition() do
        assert(waited < seconds * 1000000, "timed out waiting for " .. what)
        ARDOUR.LuaAPI.usleep(20000)
        waited = waited + 20000
    end
end

local function plugin_type()
    if job.plugin_type == "VST3" then return ARDOUR.PluginType.VST3 end
    return ARDOUR.PluginType.LXVST
end

local function track()
    local route = Session:route_by_name(job.track_name)
    assert(not route:isnil(), "track " .. job.track_name .. " not in the session")
    return route:to_track()
end

local function processor()
    local proc = track():nth_plugin(0)
    assert(not proc:isnil(), "the plug-in is not on the track")
    return proc
end

-- Index of every input control by its name as the plug-in reports it.
local function control_indices(proc)
    local plug = proc:to_insert():plugin(0)
    local indices = {}
    for j = 0, plug:parameter_count() - 1 do
        if plug:parameter_is_input(j) then indices[plug:parameter_label(j)] = j end
    end
    return indices
end

local function describe()
    local proc = processor()
    local plug = proc:to_insert():plugin(0)
    local insert = proc:to_insert()
    local params = { __array = true }
    for j = 0, plug:parameter_count() - 1 do
        local _, t = plug:get_parameter_descriptor(j, ARDOUR.ParameterDescriptor())
        local d = t[2]
        params[#params + 1] = {
            index = j, name = plug:parameter_label(j), input = plug:parameter_is_input(j),
            lower = d.lower, upper = d.upper, normal = d.normal, toggled = d.toggled,
            integer_step = d.integer_step, enumeration = d.enumeration,
            value = ARDOUR.LuaAPI.get_processor_param(proc, j, true),
        }
    end
    local presets = { __array = true }
    for preset in plug:get_info():get_presets(false):iter() do
        presets[#presets + 1] = { label = preset.label, user = preset.user }
    end
    -- The instance's own programs, which Ardour offers as presets under their names.
    local programs = {}
    for _, label in ipairs(job.program_names or {}) do
        local preset = plug:preset_by_label(label)
        programs[label] = preset ~= nil and preset.valid == true
    end
    result.plugin = {
        name = plug:name(), maker = plug:maker(), parameters = params, presets = presets, programs = programs,
        inputs = insert:input_streams():n_audio(), outputs = insert:output_streams():n_audio(),
    }
end

local function read_values(name)
    local proc = processor()
    local values = {}
    for label, j in pairs(control_indices(proc)) do
        values[label] = ARDOUR.LuaAPI.get_processor_param(proc, j, true)
    end
    result.values[name] = values
end

local function start_engine()
    local backend = AudioEngine:set_backend("None (Dummy)", "", "")
    assert(backend and not backend:isnil(), "no dummy backend (is hide-dummy-backend=0 in the config?)")
    backend:set_device_name(job.device)
    backend:set_sample_rate(job.rate)
    backend:set_buffer_size(job.buffer)
    assert(AudioEngine:start(false) == 0, "the audio engine did not start")
end

local function create()
    assert(create_session(job.session_dir, job.session_name, job.rate), "create_session failed")
    local tracks = Session:new_audio_track(job.channels, 2, nil, 1, job.track_name,
        ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
    assert(tracks:size() == 1, "new_audio_track failed")
    local proc = ARDOUR.LuaAPI.new_plugin(Session, job.plugin_uid, plugin_type(), "")
    assert(not proc:isnil(), "Ardour could not instantiate plug-in " .. job.plugin_uid ..
        " (not in the scanner cache, or it failed to load)")
    assert(tracks:front():add_processor_by_index(proc, 0, nil, true) == 0, "add_processor failed")
end

-- The input: the dummy backend's capture ports recorded as one take. The take's fades are
-- switched off so that the rendered input is the recorded file itself.
local function record()
    local t = track()
    t:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
    Session:maybe_enable_record(false)
    Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
    local want = math.floor(job.record_seconds * job.rate)
    wait_until("the recording", function() return Session:transport_sample() >= want end, job.record_seconds + 10)
    Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
    wait_until("the transport to stop", function()
        return not Session:transport_rolling() and not Session:actively_recording()
    end, 10)
    Session:disable_record(false, false)
    t:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)
    wait_until("the take", function()
        for r in t:playlist():region_list():iter() do
            if r:length():samples() > 0 then return true end
        end
        return false
    end, 10)
end

-- The longest region of the track: a stop can leave an empty capture region behind.
local function take()
    local best
    for r in track():playlist():region_list():iter() do
        if not best or r:length():samples() > best:length():samples() then best = r end
    end
    assert(best and best:length():samples() > 0, "the track has no recorded region")
    local ar = best:to_audioregion()
    ar:set_fade_in_active(false)
    ar:set_fade_out_active(false)
    ar:set_envelope_active(false)
    return best, ar
end

local function sources(region, ar)
    local files = { __array = true }
    for i = 0, ar:n_channels() - 1 do files[#files + 1] = region:source(i):to_filesource():path() end
    return files
end

local deliveries = 0

-- Ardour hands a VST3 its parameter changes with the next block it processes, and a stopped
-- transport processes none: one short offline block makes the plug-in itself take the values,
-- so that its saved state holds them.
local function deliver_params()
    local t = track()
    local a = 0
    deliveries = deliveries + 1
    local out = t:bounce_range(a, a + job.buffer, ARDOUR.InterThreadInfo(), t:main_outs(), false,
        "deliver-" .. deliveries, false)
    assert(not out:isnil(), "the block that delivers parameter changes was not rendered")
end

local function set_params(params)
    local proc = processor()
    local indices = control_indices(proc)
    for label, value in pairs(params) do
        local j = indices[label]
        assert(j, "the plug-in has no parameter named " .. label)
        assert(ARDOUR.LuaAPI.set_processor_param(proc, j, value), "could not set " .. label)
    end
    deliver_params()
end

-- A factory program chosen the way a user does: Ardour's preset of that name.
local function select_program(name)
    local plug = processor():to_insert():plugin(0)
    local preset = plug:preset_by_label(name)
    assert(preset ~= nil and preset.valid, "Ardour offers no preset named " .. name)
    assert(plug:load_preset(preset), "Ardour could not load preset " .. name)
    deliver_params()
end

local function describe_input()
    local r, ar = take()
    result.input = {
        files = sources(r, ar), position = r:position():samples(), length = r:length():samples(),
        start = r:start():samples(),
    }
end

local function render(name)
    local r = take()
    local a = r:position():samples()
    local b = a + r:length():samples()
    local t = track()
    local out = t:bounce_range(a, b, ARDOUR.InterThreadInfo(), t:main_outs(), false, "render-" .. name, false)
    assert(not out:isnil(), "bounce_range gave no region for " .. name)
    local ar = out:to_audioregion()
    result.renders[name] = { files = sources(out, ar), length = out:length():samples() }
end

local function save()
    Session:save_state("", false, false, false, false, false)
end

-- A new plug-in instance restored from the saved session (the plug-in's chunk).
local function reload()
    save()
    close_session()
    collectgarbage()
    assert(load_session(job.session_dir, job.session_name), "load_session failed")
end

local actions = {
    describe = function() describe() end,
    record = function() record(); describe_input() end,
    input = function() describe_input() end,
    set = function(step) set_params(step.params) end,
    program = function(step) select_program(step.name) end,
    values = function(step) read_values(step.name) end,
    render = function(step) render(step.name) end,
    save = function() save() end,
    reload = function() reload() end,
}

local ok, err = pcall(function()
    start_engine()
    if job.mode == "create" then
        create()
    else
        assert(load_session(job.session_dir, job.session_name), "load_session failed")
    end
    for i, step in ipairs(job.steps) do
        log("step", i, step.action, step.name or "")
        local action = actions[step.action]
        assert(action, "unknown step " .. tostring(step.action))
        action(step)
        result.steps[#result.steps + 1] = step.action
    end
end)

result.ok = ok
if not ok then
    result.error = tostring(err)
    log("FAILED:", err)
end
write_result()
if Session then
    collectgarbage()
    close_session()
end
-- Without a stopped engine the interpreter can hang on exit after several sessions.
AudioEngine:stop(false)
log("finished", ok)
